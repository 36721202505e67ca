#include "models/attachment_category.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string_view>

namespace {

// Case-insensitive tests on the record's own texts: no lower-cased copies per record.
bool endsWithAny(const QString &text, std::initializer_list<QLatin1StringView> endings)
{
    for (QLatin1StringView ending : endings) {
        if (text.endsWith(ending, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

using L = QLatin1StringView;

enum class Tail { none, ascii, wide };

// The letters after the text's last '.', lower-cased, when there are at most four of them (the
// longest ending the table knows), and whether ".tar" comes right before that '.'. Wide when a
// letter beyond ASCII stands where an ending could match.
Tail tailOf(const QString &text, std::array<char, 8> &buffer, std::string_view &ext, bool &tar)
{
    const qsizetype dot = text.lastIndexOf(u'.');
    // Eight letters cover ".tar.gz" and every shorter ending.
    for (qsizetype i = std::max<qsizetype>(0, text.size() - 8); i < text.size(); ++i) {
        if (text.at(i).unicode() >= 0x80)
            return Tail::wide;
    }
    if (dot < 0 || text.size() - dot - 1 > 4)
        return Tail::none;
    qsizetype n = 0;
    for (qsizetype i = dot + 1; i < text.size(); ++i) {
        const char c = char(text.at(i).unicode());
        buffer[n++] = c >= 'A' && c <= 'Z' ? char(c + 32) : c;
    }
    ext = std::string_view(buffer.data(), n);
    tar = dot >= 4 && QStringView(text).sliced(dot - 4, 4).compare(L(".tar"), Qt::CaseInsensitive) == 0;
    return Tail::ascii;
}

AttachmentCategory classifyByEndings(const QString &url, const QString &name, const QString &type)
{
    // One four-letter source extension ahead of ".py": C++ headers, common in classes.
    const L codeExtra(".hpp");

    if (type.startsWith(L("image/"), Qt::CaseInsensitive) || endsWithAny(url, {L(".png"), L(".jpg"), L(".jpeg"), L(".gif"), L(".webp"), L(".svg"), L(".bmp"), L(".avif"), L(".heic")})
        || endsWithAny(name, {L(".png"), L(".jpg"), L(".jpeg"), L(".gif"), L(".webp"), L(".svg")}))
        return AttachmentCategory::image;
    if (type.startsWith(L("video/"), Qt::CaseInsensitive) || endsWithAny(url, {L(".mp4"), L(".webm"), L(".mov"), L(".mkv"), L(".avi"), L(".m4v")})
        || endsWithAny(name, {L(".mp4"), L(".webm"), L(".mov")}))
        return AttachmentCategory::video;
    if (type.startsWith(L("audio/"), Qt::CaseInsensitive) || endsWithAny(url, {L(".mp3"), L(".wav"), L(".ogg"), L(".m4a"), L(".aac"), L(".flac"), L(".weba"), L(".opus")})
        || endsWithAny(name, {L(".mp3"), L(".wav"), L(".ogg"), L(".m4a"), L(".aac")}))
        return AttachmentCategory::audio;
    if (type.contains(L("pdf"), Qt::CaseInsensitive) || url.endsWith(L(".pdf"), Qt::CaseInsensitive) || name.endsWith(L(".pdf"), Qt::CaseInsensitive))
        return AttachmentCategory::pdf;
    if (endsWithAny(url, {L(".doc"), L(".docx"), L(".rtf"), L(".odt"), L(".txt"), L(".md")})
        || endsWithAny(name, {L(".doc"), L(".docx"), L(".txt"), L(".md")}))
        return AttachmentCategory::document;
    if (endsWithAny(url, {L(".xls"), L(".xlsx"), L(".csv"), L(".ods")}) || endsWithAny(name, {L(".xls"), L(".xlsx"), L(".csv")}))
        return AttachmentCategory::spreadsheet;
    if (endsWithAny(url, {L(".ppt"), L(".pptx"), L(".odp")}) || endsWithAny(name, {L(".ppt"), L(".pptx")}))
        return AttachmentCategory::presentation;
    if (endsWithAny(url, {L(".zip"), L(".rar"), L(".7z"), L(".tar"), L(".gz"), L(".bz2"), L(".apk")})
        || endsWithAny(name, {L(".zip"), L(".rar"), L(".7z"), L(".tar.gz"), L(".apk")}))
        return AttachmentCategory::archive;
    if (endsWithAny(url, {codeExtra, L(".py"), L(".js"), L(".ts"), L(".json"), L(".html"), L(".css"), L(".cpp"), L(".c")})
        || endsWithAny(name, {codeExtra, L(".py"), L(".js")}))
        return AttachmentCategory::code;
    return AttachmentCategory::generic;
}

} // namespace

AttachmentCategory AttachmentCategories::classify(const QString &url, const QString &name, const QString &type)
{
    std::string_view urlExt, nameExt;
    std::array<char, 8> urlBuffer, nameBuffer;
    bool urlTar = false, nameTar = false;
    const Tail urlTail = tailOf(url, urlBuffer, urlExt, urlTar);
    const Tail nameTail = tailOf(name, nameBuffer, nameExt, nameTar);
    // Letters beyond ASCII can fold onto ASCII ones: those texts take the full tests.
    if (urlTail == Tail::wide || nameTail == Tail::wide)
        return classifyByEndings(url, name, type);
    using E = std::initializer_list<std::string_view>;
    const auto in = [](std::string_view ext, E set) { return !ext.empty() && std::find(set.begin(), set.end(), ext) != set.end(); };

    if (type.startsWith(L("image/"), Qt::CaseInsensitive) || in(urlExt, {"png", "jpg", "jpeg", "gif", "webp", "svg", "bmp", "avif", "heic"})
        || in(nameExt, {"png", "jpg", "jpeg", "gif", "webp", "svg"}))
        return AttachmentCategory::image;
    if (type.startsWith(L("video/"), Qt::CaseInsensitive) || in(urlExt, {"mp4", "webm", "mov", "mkv", "avi", "m4v"})
        || in(nameExt, {"mp4", "webm", "mov"}))
        return AttachmentCategory::video;
    if (type.startsWith(L("audio/"), Qt::CaseInsensitive) || in(urlExt, {"mp3", "wav", "ogg", "m4a", "aac", "flac", "weba", "opus"})
        || in(nameExt, {"mp3", "wav", "ogg", "m4a", "aac"}))
        return AttachmentCategory::audio;
    if (type.contains(L("pdf"), Qt::CaseInsensitive) || in(urlExt, {"pdf"}) || in(nameExt, {"pdf"}))
        return AttachmentCategory::pdf;
    if (in(urlExt, {"doc", "docx", "rtf", "odt", "txt", "md"}) || in(nameExt, {"doc", "docx", "txt", "md"}))
        return AttachmentCategory::document;
    if (in(urlExt, {"xls", "xlsx", "csv", "ods"}) || in(nameExt, {"xls", "xlsx", "csv"}))
        return AttachmentCategory::spreadsheet;
    if (in(urlExt, {"ppt", "pptx", "odp"}) || in(nameExt, {"ppt", "pptx"}))
        return AttachmentCategory::presentation;
    if (in(urlExt, {"zip", "rar", "7z", "tar", "gz", "bz2", "apk"}) || in(nameExt, {"zip", "rar", "7z", "apk"})
        || (nameTar && nameExt == "gz"))
        return AttachmentCategory::archive;
    if (in(urlExt, {"hpp", "py", "js", "ts", "json", "html", "css", "cpp", "c"}) || in(nameExt, {"hpp", "py", "js"}))
        return AttachmentCategory::code;
    return AttachmentCategory::generic;
}

QString AttachmentCategories::name(AttachmentCategory category)
{
    switch (category) {
    case AttachmentCategory::image: return QStringLiteral("image");
    case AttachmentCategory::video: return QStringLiteral("video");
    case AttachmentCategory::audio: return QStringLiteral("audio");
    case AttachmentCategory::pdf: return QStringLiteral("pdf");
    case AttachmentCategory::document: return QStringLiteral("document");
    case AttachmentCategory::spreadsheet: return QStringLiteral("spreadsheet");
    case AttachmentCategory::presentation: return QStringLiteral("presentation");
    case AttachmentCategory::archive: return QStringLiteral("archive");
    case AttachmentCategory::code: return QStringLiteral("code");
    case AttachmentCategory::generic: break;
    }
    return QStringLiteral("generic");
}

QString AttachmentCategories::text(AttachmentCategory category)
{
    return QStringLiteral("AttachmentCategory.") + name(category);
}
