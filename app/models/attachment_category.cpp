#include "models/attachment_category.h"

#include <initializer_list>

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

} // namespace

AttachmentCategory AttachmentCategories::classify(const QString &url, const QString &name, const QString &type)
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
