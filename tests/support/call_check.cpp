/*
 * Turns each departure of the module's calls from the table of calls into a failure of the running
 * test. A global test environment installs two watches: onCall compares the text sent with the
 * forms of the method's row, and onLookup compares a field looked up in a reply with the fields
 * the row names. Both work on rows(), the table parsed on first use. While a TestsOwnCall lives,
 * onCall stays silent, but lookups are still logged for fieldsRead. The counter, the log and the
 * set of reported departures are unlocked statics shared by all tests, meant for one thread.
 */
#include "support/call_check.h"

#include "platform/gateway_client.h"
#include "platform/record_set.h"
#include "support/call_table.h"

#include <QHash>
#include <QSet>
#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace tdc::test {

namespace {

struct Attribute {
    QString name;
    bool optional = false;
};

struct Form {
    QString element;
    std::vector<Attribute> attributes;
    QString item; // the bulk rows' element; empty for a call of one record
    std::vector<Attribute> itemAttributes;
    bool text = false;
    bool rows = false; // any content: a record set sent back whole
    bool none = false; // no parameter text
};

struct Row {
    const CallRow* source = nullptr;
    std::vector<Form> forms;
    bool anyField = false;
    QSet<QString> reads; // upper case
};

// Reads the words from left to right: "Param PZRQ > Item ztbh je" gives the element Param with the
// attribute PZRQ, and rows Item with ztbh and je.
Form parseForm(const QString& text) {
    Form form;
    const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    if (words == QStringList{QStringLiteral("-")}) {
        form.none = true;
        return form;
    }
    bool inItem = false;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& word = words[i];
        if (i == 0) {
            form.element = word;
        } else if (word == u">") {
            inItem = true;
            // A ">" with no word after it leaves the item name empty, which reads as a call of one
            // record.
            form.item = words.value(++i);
        } else if (word == u"+text") {
            form.text = true;
        } else if (word == u"+rows") {
            form.rows = true;
        } else {
            // The word "action?" becomes the attribute action, marked optional.
            Attribute attribute{word, word.endsWith(u'?')};
            if (attribute.optional) attribute.name.chop(1);
            (inItem ? form.itemAttributes : form.attributes).push_back(attribute);
        }
    }
    return form;
}

const QHash<QString, Row>& rows() {
    static const QHash<QString, Row> table = [] {
        QHash<QString, Row> built;
        for (const CallRow& call : callTable()) {
            Row row;
            // The pointer stays good because the table is a constant array that outlives this
            // hash.
            row.source = &call;
            for (const QString& form : QString::fromUtf8(call.sends).split(u'|'))
                row.forms.push_back(parseForm(form));
            const QString reads = QString::fromUtf8(call.reads);
            row.anyField = reads.trimmed() == u"*";
            for (const QString& field : reads.split(u' ', Qt::SkipEmptyParts))
                row.reads.insert(field.toUpper());
            // The insert below would silently replace an earlier row of the same method, so a
            // duplicate is made a failure first.
            EXPECT_FALSE(built.contains(QString::fromUtf8(call.method))) << call.method << " has two rows";
            built.insert(QString::fromUtf8(call.method), row);
        }
        return built;
    }();
    return table;
}

QString joined(const std::vector<Attribute>& attributes) {
    QStringList names;
    for (const Attribute& attribute : attributes)
        names << attribute.name + (attribute.optional ? QStringLiteral("?") : QString());
    return names.join(u' ');
}

QString describe(const Form& form) {
    if (form.none) return QStringLiteral("no parameter text");
    QString text = form.element + u' ' + joined(form.attributes);
    if (!form.item.isEmpty()) text += QStringLiteral(" > ") + form.item + u' ' + joined(form.itemAttributes);
    if (form.text) text += QStringLiteral(" +text");
    if (form.rows) text += QStringLiteral(" +rows");
    return text.simplified();
}

// Whether the element's attributes are the expected ones in their order, optional ones left out.
bool attributesMatch(const pugi::xml_node& node, const std::vector<Attribute>& expected) {
    // With "id action?" expected, id alone passes, since the last loop forgives action; action
    // alone fails, because id may not be skipped; action before id fails too.
    size_t next = 0;
    for (const pugi::xml_attribute& sent : node.attributes()) {
        const QString name = QString::fromUtf8(sent.name());
        while (next < expected.size() && expected[next].name != name && expected[next].optional)
            ++next;
        if (next == expected.size() || expected[next].name != name) return false;
        ++next;
    }
    for (; next < expected.size(); ++next)
        if (!expected[next].optional) return false;
    return true;
}

bool matches(const pugi::xml_node& root, const Form& form) {
    if (form.none || QString::fromUtf8(root.name()) != form.element) return false;
    if (!attributesMatch(root, form.attributes)) return false;
    // The content is taken as it comes; only the root's name and attributes have been held to the
    // form.
    if (form.rows) return true;
    for (const pugi::xml_node& child : root.children()) {
        switch (child.type()) {
        case pugi::node_element:
            if (form.item.isEmpty() || QString::fromUtf8(child.name()) != form.item) return false;
            if (!attributesMatch(child, form.itemAttributes) || child.first_child()) return false;
            break;
        case pugi::node_pcdata:
        case pugi::node_cdata:
            if (!form.text) return false;
            break;
        default:
            return false;
        }
    }
    return true;
}

QHash<QString, QStringList>& readLog() {
    static QHash<QString, QStringList> log;
    return log;
}

// One message per departure and test, not one per row of a long list.
bool firstTime(const QString& departure) {
    static QSet<QString> reported;
    // There is no current test during the global set-up, so the name may be missing.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString key = departure + u'\n' + QString::fromUtf8(test ? test->name() : "");
    if (reported.contains(key)) return false;
    reported.insert(key);
    return true;
}

// A counter and not a flag, so that one such object may live inside another's scope.
int ownCalls = 0;

void onCall(const QString& method, const QByteArray& params) {
    if (ownCalls > 0) return;
    const QString departure = callDeparture(method, params);
    if (departure.isEmpty()) return;
    if (firstTime(method + u'\n' + departure)) ADD_FAILURE() << departure.toStdString();
}

void onLookup(const RecordSet& records, QStringView name) {
    if (records.origin().isEmpty()) return;
    const QString field = name.toString().toUpper();
    // Logged before the check, so fieldsRead also lists fields that the row does not name.
    QStringList& read = readLog()[records.origin()];
    if (!read.contains(field)) read << field;
    const auto row = rows().constFind(records.origin());
    // A method without a row is passed over here, because callDeparture reports it.
    if (row == rows().cend() || row->anyField || row->reads.contains(field)) return;
    if (firstTime(records.origin() + u'\t' + field))
        ADD_FAILURE() << "The module reads the field " << name.toString().toStdString() << " of the reply to "
                      << records.origin().toStdString()
                      << ", which its row of the table of calls does not name";
}

class Install : public ::testing::Environment {
public:
    void SetUp() override {
        gateway::setWatch(onCall);
        RecordSet::setLookupWatch(onLookup);
    }
    void TearDown() override {
        gateway::setWatch(nullptr);
        RecordSet::setLookupWatch(nullptr);
    }
};

// Registered while the program's statics are initialised, before main runs the tests; the test
// framework takes ownership of the object.
[[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new Install);

} // namespace

QString callDeparture(const QString& method, const QByteArray& utf8Params) {
    const auto row = rows().constFind(method);
    // Cut to 400 bytes for the message alone; the comparison below uses the whole text.
    const QString sent = QString::fromUtf8(utf8Params.left(400));
    if (row == rows().cend())
        return QStringLiteral("The module calls %1, which the table of calls does not hold, with: %2")
            .arg(method, sent);
    if (utf8Params.trimmed().isEmpty()) {
        for (const Form& form : row->forms)
            if (form.none) return {};
    } else {
        pugi::xml_document document;
        // The default options drop comments and whitespace-only text, so a text node met in
        // matches is real content.
        const auto parsed = document.load_buffer(utf8Params.constData(), size_t(utf8Params.size()),
                                                 pugi::parse_default, pugi::encoding_utf8);
        const pugi::xml_node root = document.document_element();
        // Text with a second element after the root is refused even if the first one matches.
        const bool single = root && !root.next_sibling();
        if (parsed && single)
            for (const Form& form : row->forms)
                if (matches(root, form)) return {};
    }
    QStringList forms;
    for (const Form& form : row->forms)
        forms << describe(form);
    return QStringLiteral("The module calls %1 with: %2\n  where the table of calls has: %3")
        .arg(method, sent, forms.join(QStringLiteral(" | ")));
}

TestsOwnCall::TestsOwnCall() {
    ++ownCalls;
}

TestsOwnCall::~TestsOwnCall() {
    --ownCalls;
}

QStringList fieldsRead(const QString& method) {
    return readLog().value(method);
}

void clearFieldsRead() {
    readLog().clear();
}

} // namespace tdc::test
