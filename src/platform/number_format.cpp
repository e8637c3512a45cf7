/*
 * Formats a decimal by a pattern of up to three sections. formatNumber picks the section by the
 * value's sign, parseSection reduces it to digit counts and surrounding text, and render applies
 * those to the magnitude, so the sign is added outside render.
 */
#include "number_format.h"

#include <QStringList>

namespace tdc {

namespace {

struct Section {
    QString prefix, suffix;
    int minInteger = 0;
    int minDecimals = 0, maxDecimals = 0;
    bool thousands = false;
};

// The span from the first to the last of the characters #0,. is the number; the text around it is
// kept as prefix and suffix. ",0.0###%" gives thousands, one required integer digit, one to four
// decimals and the suffix "%".
Section parseSection(QStringView text) {
    Section s;
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (QStringView(u"#0,.").contains(text[i])) {
            if (first < 0) first = i;
            last = i;
        }
    if (first < 0) {
        s.prefix = text.toString();
        return s;
    }
    s.prefix = text.left(first).toString();
    s.suffix = text.mid(last + 1).toString();
    const QStringView body = text.mid(first, last - first + 1);
    const qsizetype point = body.indexOf(u'.');
    const QStringView integer = point < 0 ? body : body.left(point);
    const QStringView decimals = point < 0 ? QStringView() : body.mid(point + 1);
    s.thousands = integer.contains(u',');
    s.minInteger = int(integer.count(u'0'));
    for (QChar c : decimals) {
        if (c == u'0') {
            ++s.maxDecimals;
            // A 0 makes every place up to it required, so decimals "#0" need two digits.
            s.minDecimals = s.maxDecimals;
        } else if (c == u'#') {
            ++s.maxDecimals;
        }
    }
    return s;
}

QString render(const Decimal& magnitude, const Section& s) {
    const QString plain = magnitude.rounded(s.maxDecimals).toPlain(s.maxDecimals);
    const qsizetype point = plain.indexOf(u'.');
    QString integer = point < 0 ? plain : plain.left(point);
    QString decimals = point < 0 ? QString() : plain.mid(point + 1);
    while (decimals.size() > s.minDecimals && decimals.endsWith(u'0'))
        decimals.chop(1);
    if (integer == u"0" && s.minInteger == 0) integer.clear();
    while (integer.size() < s.minInteger)
        integer.prepend(u'0');
    // Separators go in from the right so that earlier positions stay valid: 1234567 becomes
    // 1234,567 and then 1,234,567.
    if (s.thousands)
        for (qsizetype i = integer.size() - 3; i > 0; i -= 3)
            integer.insert(i, u',');
    QString out = s.prefix + integer;
    if (!decimals.isEmpty()) out += u'.' + decimals;
    return out + s.suffix;
}

} // namespace

QString formatNumber(const Decimal& value, QStringView format) {
    if (format.isEmpty()) return value.toPlain();
    const QStringList sections = format.toString().split(u';');
    const Section positive = parseSection(sections[0]);
    // Zero is tested before rounding, so 0.001 under two decimals still takes the positive
    // section.
    if (value.isZero() && sections.size() > 2) return render(value, parseSection(sections[2]));
    if (value.isNegative()) {
        const Decimal magnitude = -value;
        // A negative section supplies its own sign, as the prefix "-" in "-,0.00" does.
        if (sections.size() > 1) return render(magnitude, parseSection(sections[1]));
        const QString text = render(magnitude, positive);
        // Under "#", -0.3 rounds to an empty text, which must not turn into a lone minus.
        return text.isEmpty() ? text : u'-' + text;
    }
    return render(value, positive);
}

int formatDecimals(QStringView format) {
    const qsizetype semicolon = format.indexOf(u';');
    return parseSection(semicolon < 0 ? format : format.left(semicolon)).maxDecimals;
}

} // namespace tdc
