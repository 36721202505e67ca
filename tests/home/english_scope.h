#pragma once

#include "l10n/l10n.h"

// English texts for the life of a test, the language before restored after.
class EnglishScope {
public:
    EnglishScope() : m_before(L10n::instance()->language()) { L10n::instance()->setLanguage(QStringLiteral("en")); }
    ~EnglishScope() { L10n::instance()->setLanguage(m_before); }
    EnglishScope(const EnglishScope &) = delete;
    EnglishScope &operator=(const EnglishScope &) = delete;

private:
    QString m_before;
};
