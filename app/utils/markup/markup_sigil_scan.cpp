#include "utils/markup/markup_sigil_scan.h"

namespace {

// Every white-space character is a control, a space or outside ASCII; ASCII graphics never are.
bool sigilScanMayBeSpace(QChar c)
{
    return c.unicode() < 0x21 || c.unicode() >= 0x7F;
}

bool sigilScanIsDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

} // namespace

void MarkupNameStarts::add(QStringView name)
{
    if (name.isEmpty())
        return;
    const char16_t c = name.front().unicode();
    if (c >= 0x80)
        anyNonAscii = true;
    else
        ascii.set(c >= u'A' && c <= u'Z' ? c + 32 : c);
}

bool MarkupNameStarts::mayStart(QChar c) const
{
    const char16_t u = c.unicode();
    if (u >= 0x80 || anyNonAscii)
        return true;
    return ascii.test(u >= u'A' && u <= u'Z' ? u + 32 : u);
}

MarkupSigilScan::MarkupSigilScan(const QString &text)
    : m_text(text)
{
    const QChar *data = text.constData();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i + 1 < size; ++i) {
        const char16_t c = data[i].unicode();
        if ((c == u'#' || c == u'@' || c == u'!') && (i == 0 || sigilScanMayBeSpace(data[i - 1])))
            m_positions.append(i);
    }
}

template <typename Fits>
qsizetype MarkupSigilScan::first(QChar sigil, Fits fits) const
{
    for (const qsizetype position : m_positions)
        if (m_text[position] == sigil && fits(position + 1))
            return position;
    return kNoPosition;
}

qsizetype MarkupSigilScan::firstBeforeId(QChar sigil) const
{
    return first(sigil, [this](qsizetype from) {
        if (m_text.size() - from < 15)
            return false;
        for (qsizetype i = from; i < from + 15; ++i)
            if (!sigilScanIsDigit(m_text[i]))
                return false;
        return true;
    });
}

qsizetype MarkupSigilScan::firstBeforeName(QChar sigil, const MarkupNameStarts &starts) const
{
    return first(sigil, [this, &starts](qsizetype from) { return starts.mayStart(m_text[from]); });
}

qsizetype MarkupSigilScan::firstBeforeAny(QChar sigil) const
{
    return first(sigil, [](qsizetype) { return true; });
}

qsizetype MarkupSigilScan::firstBeforeGenericName() const
{
    return first(u'@', [this](qsizetype from) {
        // A generic name holds no white space, '"' or the punctuation below; the rest of ASCII
        // white space is left to the expression.
        static constexpr char16_t excluded[] = u" \"!@#$%^&*()+=[]{};:\\|,.<>?";
        const char16_t c = m_text[from].unicode();
        for (const char16_t x : excluded)
            if (x != 0 && c == x)
                return false;
        return true;
    });
}
