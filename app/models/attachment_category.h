#pragma once

#include "korvel_app_export.h"

#include <QString>

// What kind of card a file gets; image, video and audio have cards of their own.
enum class AttachmentCategory { image, video, audio, pdf, document, spreadsheet, presentation, archive, code, generic };

namespace AttachmentCategories {
// The first matching row of the classification table on the lower-cased texts. "Ends with"
// tests the whole url, so a url with a query is classified by its name or type.
KORVEL_APP_EXPORT AttachmentCategory classify(const QString &url, const QString &fileName, const QString &contentType);
// "image", "video", ... for views.
KORVEL_APP_EXPORT QString name(AttachmentCategory category);
// "AttachmentCategory.image" and so on.
KORVEL_APP_EXPORT QString text(AttachmentCategory category);
} // namespace AttachmentCategories
