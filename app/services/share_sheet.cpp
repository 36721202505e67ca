#include "services/share_sheet.h"

#include "l10n/app_localizations.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

ShareSheet *shareSheetOverride = nullptr;

// No share sheet on this system: the text goes to the clipboard, and the user is told.
class ClipboardShareSheet final : public ShareSheet {
public:
    QCoro::Task<ShareResult> share(ShareRequest request) override
    {
        const QString text = !request.text.isEmpty() ? request.text : request.files.join(u'\n');
        if (!text.isEmpty()) {
            if (QClipboard *clipboard = QGuiApplication::clipboard())
                clipboard->setText(text);
        }
        ShareResult result;
        result.status = ShareResult::Status::unavailable;
        result.message = AppLocalizations::current().shareSheetUnavailable();
        co_return result;
    }
};

} // namespace

ShareSheet &ShareSheet::current()
{
    static ClipboardShareSheet platform;
    return shareSheetOverride ? *shareSheetOverride : platform;
}

void ShareSheet::setOverride(ShareSheet *sheet)
{
    shareSheetOverride = sheet;
}

QCoro::Task<ShareResult> shareWithContext(QString subject, std::optional<QString> text, QStringList files)
{
    ShareRequest request;
    request.subject = subject;
    request.text = text.value_or(QString());
    request.files = files;
    const ShareResult result = co_await ShareSheet::current().share(request);
    co_return result;
}
