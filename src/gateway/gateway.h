#pragma once
/*
 * The business-method gateway: the one door between the module and the records.
 *
 * A site may replace libqvGateway.so by a client of its own server; it must export this one
 * function with C linkage and speak the reply described below.
 *
 *   int qvBussinessMethod(const char* method, const char* params,
 *                         qvTextSink reply, qvTextSink error, void* context);
 *
 * method   the business method's name, for example "TASgsh_List".
 * params   the parameter text: one XML element (Param, Params or param) whose attributes are the
 *          call's values, in UTF-8; may be empty or NULL for methods without parameters.
 * reply    called at most once with the reply text (UTF-8, not NUL-terminated).
 * error    called at most once with a Chinese sentence that says what is wrong.
 * context  handed back to both sinks unchanged.
 *
 * The result is the status: negative for a failure (the error sink then tells why), otherwise
 * 0 or more; for an add it is the new record's key, for a few methods it is the answer itself.
 * No exception crosses this boundary. Each call is one transaction: all of it is stored or none.
 *
 * The reply, when there is one, is a record set:
 *
 *   <RecordSet>
 *     <Field Name="L_ID" Type="integer"/>
 *     <Field Name="EN_SGJE" Type="decimal" Scale="2"/>
 *     <Field Name="D_RQ" Type="date"/>
 *     <Field Name="VC_JGMC" Type="text"/>
 *     <Row L_ID="7" EN_SGJE="1000.00" D_RQ="20261229" VC_JGMC="某某银行"/>
 *   </RecordSet>
 *
 * - Every Field comes before the first Row and is present even when there are no rows.
 * - Types: integer (decimal digits), decimal (plain decimal text with a point, exact; Scale is the
 *   number of decimals it is stored with), date (yyyymmdd), text.
 * - A field that is absent from a Row is null; an attribute with an empty value is an empty text.
 * - Readers match field names without regard to case.
 * - The module refuses, as a reply it cannot read, one that is not well-formed XML in UTF-8 (or
 *   declares a document type), a Scale outside 0..18, a name given twice, or a value that its
 *   type cannot hold exactly: an integer beyond 64 bits, a decimal with more than 18 decimals or
 *   more than 36 digits, a date that is no day. A reply with no element at all is no record set.
 *
 * The library reads two settings from the environment:
 *   TDCPYTH_DATABASE  the SQLite file; a missing one is made, with the schema and the dictionaries.
 *   TDCPYTH_OPERATOR  the operator's user id; by default the first user.
 */

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef void (*qvTextSink)(void* context, const char* utf8, size_t size);

__attribute__((visibility("default"))) int
qvBussinessMethod(const char* method, const char* params, qvTextSink reply, qvTextSink error, void* context);

#ifdef __cplusplus
}
#endif
