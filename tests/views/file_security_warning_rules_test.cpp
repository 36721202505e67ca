#include "views/common/file_security_warning_rules.h"

#include "test_languages.h"

#include <gtest/gtest.h>

TEST(FileSecurityWarningRules, ExtensionDescriptionAndButtonLayout)
{
    struct Case {
        QString name, extension, description;
    };
    const Case cases[] = {
        {QStringLiteral("setup.EXE"), QStringLiteral("exe"),
         QStringLiteral("A .exe file can run software or scripts on your device. Open it only if you trust the source.")},
        {QStringLiteral("https://x/run.bat?sig=a.b"), QStringLiteral("bat"),
         QStringLiteral("A .bat file can run software or scripts on your device. Open it only if you trust the source.")},
        {QStringLiteral("weird."), QString(),
         QStringLiteral("A .file file can run software or scripts on your device. Open it only if you trust the source.")},
        {QStringLiteral("noext"), QString(),
         QStringLiteral("A .file file can run software or scripts on your device. Open it only if you trust the source.")},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(FileSecurityWarningRules::extensionOf(c.name), c.extension) << c.name.toStdString();
        EXPECT_EQ(FileSecurityWarningRules::describe(c.name, en), c.description) << c.name.toStdString();
    }
    EXPECT_TRUE(FileSecurityWarningRules::buttonsSideBySide(280));
    EXPECT_FALSE(FileSecurityWarningRules::buttonsSideBySide(279.9));
}
