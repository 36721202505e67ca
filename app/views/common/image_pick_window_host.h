#pragma once

#include "services/image_pick_flow_host.h"
#include "views/common/file_dialog_picker.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QUrl>
#include <functional>

// What the conversion modal's view and the host say to each other.
class ImagePickModalLink : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    std::function<void()> onBuilt;

public slots:
    // The view calls this each time it is built.
    void contentBuilt()
    {
        if (onBuilt)
            onBuilt();
    }
};

// The pick-crop flow over a view of a real window: the file picker of Qt Quick Dialogs, the
// conversion's progress modal and the cropper as a dialog or a bottom sheet (by the window's
// size), and error toasts. The flow stops quietly once the view is gone.
class ImagePickWindowHost : public ImagePickFlowHost {
public:
    static const QUrl &conversionViewUrl();
    static const QUrl &cropperViewUrl();

    explicit ImagePickWindowHost(QQuickItem *context);
    ~ImagePickWindowHost() override;

    bool mounted() const override;
    QCoro::Task<std::optional<QString>> pickFile(QStringList extensions) override;
    void showConversionProgress(std::function<void()> built) override;
    void closeConversionProgress() override;
    void showError(const QString &message) override;
    QCoro::Task<std::optional<QString>> openCropper(QByteArray source, CropShape shape, QString title) override;

    // The picker's name filter of the extensions, e.g. "Images and videos (*.jpg *.png)".
    static QString nameFilter(const QStringList &extensions);
    // The picker while it is open (for tests), else null.
    QObject *picker() const { return m_files.picker(); }

private:
    bool sheet() const;

    QPointer<QQuickItem> m_context;
    FileDialogPicker m_files;
    ImagePickModalLink *m_link = nullptr;
    quint64 m_conversionModal = 0;
};
