#pragma once

#include "utils/app_timer.h"
#include "views/common/crop_shape.h"
#include "views/common/image_cropper_math.h"

#include <QImage>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

// The image cropper's state and operations: decodes the source on a worker, frames it (zoom,
// pan, quarter turns), trims an animation, picks its cover frame, plays the preview, and saves
// the framed area as a PNG or, keeping the animation, as a GIF encoded on a worker. The view
// binds to it and forwards the user's actions; it closes with `saved(path)` or `cancelled()`.
class ImageCropperController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(CropShapes::CropShape shape READ shape WRITE setShape NOTIFY changed)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool processing READ processing NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool sourceKnown READ sourceKnown NOTIFY changed)
    Q_PROPERTY(int sourceWidth READ sourceWidth NOTIFY changed)
    Q_PROPERTY(int sourceHeight READ sourceHeight NOTIFY changed)
    Q_PROPERTY(int frameCount READ frameCount NOTIFY changed)
    Q_PROPERTY(bool animatedSource READ animatedSource NOTIFY changed)
    Q_PROPERTY(bool animatedMode READ animatedMode NOTIFY changed)
    Q_PROPERTY(bool playing READ playing NOTIFY changed)
    Q_PROPERTY(double totalSeconds READ totalSeconds NOTIFY changed)
    Q_PROPERTY(double trimStart READ trimStart NOTIFY changed)
    Q_PROPERTY(double trimEnd READ trimEnd NOTIFY changed)
    Q_PROPERTY(bool trimShown READ trimShown NOTIFY changed)
    Q_PROPERTY(int trimStartIndex READ trimStartIndex NOTIFY changed)
    Q_PROPERTY(int trimEndIndex READ trimEndIndex NOTIFY changed)
    Q_PROPERTY(int coverIndex READ coverIndex NOTIFY changed)
    Q_PROPERTY(bool coverFromStart READ coverFromStart NOTIFY changed)
    Q_PROPERTY(int coverMin READ coverMin NOTIFY changed)
    Q_PROPERTY(int coverMax READ coverMax NOTIFY changed)
    Q_PROPERTY(int previewIndex READ previewIndex NOTIFY changed)
    Q_PROPERTY(int displayIndex READ displayIndex NOTIFY changed)
    Q_PROPERTY(double zoom READ zoom WRITE setZoom NOTIFY changed)
    Q_PROPERTY(QPointF offset READ offset NOTIFY changed)
    Q_PROPERTY(int quarterTurns READ quarterTurns NOTIFY changed)
    Q_PROPERTY(double stageWidth READ stageWidth WRITE setStageWidth NOTIFY changed)
    Q_PROPERTY(QSizeF cropSize READ cropSize NOTIFY changed)
    Q_PROPERTY(QString windowBadge READ windowBadge NOTIFY changed)
    Q_PROPERTY(QString windowText READ windowText NOTIFY changed)

public:
    explicit ImageCropperController(QObject *parent = nullptr);
    ~ImageCropperController() override;

    CropShape shape() const { return m_shape; }
    void setShape(CropShape shape);
    // The given title, else the shape's.
    QString title() const;
    void setTitle(const QString &title);
    bool loading() const { return m_loading; }
    bool processing() const { return m_processing; }
    QString errorText() const { return m_errorText; }
    bool sourceKnown() const { return !m_frames.isEmpty() && !m_sourceSize.isEmpty(); }
    int sourceWidth() const { return m_sourceSize.width(); }
    int sourceHeight() const { return m_sourceSize.height(); }
    int frameCount() const { return int(m_frames.size()); }
    bool animatedSource() const { return m_animatedSource; }
    bool animatedMode() const { return m_animatedMode; }
    bool playing() const { return m_playing; }
    double totalSeconds() const { return m_timeline.totalSeconds; }
    double trimStart() const { return m_trimStart; }
    double trimEnd() const { return m_trimEnd; }
    bool trimShown() const { return m_animatedMode && m_timeline.totalSeconds > 0.4; }
    int trimStartIndex() const { return m_window.startIndex; }
    int trimEndIndex() const { return m_window.endIndex; }
    int coverIndex() const { return m_window.coverIndex; }
    bool coverFromStart() const { return m_coverFromStart; }
    int coverMin() const;
    int coverMax() const;
    int previewIndex() const { return m_window.previewIndex; }
    int displayIndex() const;
    double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    QPointF offset() const { return m_offset; }
    int quarterTurns() const { return m_quarterTurns; }
    double stageWidth() const { return m_stageWidth; }
    void setStageWidth(double width);
    QSizeF cropSize() const { return ImageCropperMath::cropSize(m_shape, m_stageWidth); }
    QString windowBadge() const;
    QString windowText() const;

    QImage displayImage() const;
    // Where the output files go: a private folder of this user (0700).
    static QString outputFolder();
    // Removes an output file once it has served; only files of the output folder.
    Q_INVOKABLE static bool removeOutput(const QString &path);

    // Decodes on a worker; `loadingChanged` ends it. The bytes are the whole encoded file.
    Q_INVOKABLE void loadBytes(const QByteArray &bytes);
    Q_INVOKABLE void loadFile(const QString &path);

public slots:
    void setTrim(double start, double end);
    void setCover(double value);
    void coverFromStartNow();
    void togglePlaying();
    void selectStaticMode();
    void selectAnimatedMode();
    void wheel(double verticalDelta);
    void beginGesture(QPointF focal);
    void updateGesture(QPointF focal, double scale);
    void rotateClockwise();
    void resetTransform();
    void save();
    void cancel();

signals:
    void changed();
    void frameChanged();
    void saved(const QString &path);
    void cancelled();

private:
    void applyDecoded(QList<QImage> frames, QList<int> codecDelays, const QString &error);
    void recomputeWindow();
    void clampOffset();
    void startPlayback();
    void scheduleNextFrame();
    void stopPlayback();
    QImage renderFrame(int index, QSize output) const;
    void finishSave(const QByteArray &bytes, const QString &extension, const QString &failure);

    CropShape m_shape = CropShapes::Circle;
    QString m_title;
    bool m_loading = true;
    bool m_processing = false;
    QString m_errorText;
    QList<QImage> m_frames;
    QSize m_sourceSize;
    ImageCropperMath::Timeline m_timeline;
    ImageCropperMath::Window m_window;
    bool m_animatedSource = false;
    bool m_animatedMode = false;
    bool m_playing = true;
    double m_trimStart = 0;
    double m_trimEnd = 0;
    bool m_coverFromStart = true;
    double m_zoom = 1.0;
    QPointF m_offset;
    int m_quarterTurns = 0;
    double m_stageWidth = 320;
    double m_gestureZoom = 1.0;
    QPointF m_gestureOffset;
    QPointF m_gestureFocal;
    AppTimer::Id m_playbackTimer = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
