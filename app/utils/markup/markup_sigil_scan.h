#pragma once

#include "korvel_app_export.h"

#include <QString>
#include <QVarLengthArray>
#include <bitset>

// The characters names may start with, for a quick test before a name expression runs. Names
// are matched ignoring case with Unicode folding, so any name starting outside ASCII lets
// every character through.
struct KORVEL_APP_EXPORT MarkupNameStarts {
    std::bitset<128> ascii; // lower-cased
    bool anyNonAscii = false;

    void add(QStringView name);
    bool mayStart(QChar c) const;
};

// Where a sigil token ("#", "@", "!" + id or name) may start, found in one pass: a sigil at the
// start of the text or after a character that may be white space. The expressions that begin
// with "(?<!\S)" + sigil run only when a position fits, and from the first one; every test
// errs towards running the expression, so no match is ever skipped.
class KORVEL_APP_EXPORT MarkupSigilScan {
public:
    static constexpr qsizetype kNoPosition = -1;

    explicit MarkupSigilScan(const QString &text);

    // The first sigil followed by 15 or more ASCII digits (a channel id).
    qsizetype firstBeforeId(QChar sigil) const;
    // The first sigil whose next character may start one of the names.
    qsizetype firstBeforeName(QChar sigil, const MarkupNameStarts &starts) const;
    // The first sigil followed by any character.
    qsizetype firstBeforeAny(QChar sigil) const;
    // The first "@" followed by a character a generic mention name may start with.
    qsizetype firstBeforeGenericName() const;

private:
    template <typename Fits>
    qsizetype first(QChar sigil, Fits fits) const;

    QString m_text; // shared, not copied
    QVarLengthArray<qsizetype, 16> m_positions;
};
