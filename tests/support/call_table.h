#pragma once
// The module's calls as the system defines them for every site: for every method, the parameter
// element, its attributes in their order (and a bulk call's rows), and the reply fields that the
// module may read by name. A site's own gateway answers exactly this, so every call a test makes
// is held to it (call_check.cpp).

#include <span>

namespace tdc::test {

struct CallRow {
    const char* method;
    // What is sent, one form per way the calls of the method are written, joined by " | ":
    //   "Param id checked action?"   the element, then its attributes in order; `?` marks one that
    //                                 is sent only in some cases
    //   "Param > Item ztbh date"      a bulk call: `Item` rows with these attributes inside `Param`
    //   "Param a b +text"             the element also holds text (a memo in a CDATA section)
    //   "-"                           no parameter text
    const char* sends;
    // The reply fields read by name, blank-separated (matched without regard to case); empty when
    // only the status is read. "*" for a list whose fields its grid's column table reads.
    const char* reads;
    // Asked by the module's own account-set combo and common-services library, not by a business
    // screen: a site's gateway learns these from the README.
    bool ours = false;
};

std::span<const CallRow> callTable();
const CallRow* callRow(const char* method);

// The fields an item method's reply carries for one kind of record, where one method serves
// several kinds that each load their own fields.
struct KindReads {
    const char* method;
    const char* kind; // the business type
    const char* reads;
};

std::span<const KindReads> kindReads();

} // namespace tdc::test
