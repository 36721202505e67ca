#pragma once

#include "views/common/upload_progress_text.h"

#include <QColor>
#include <QObject>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The value holder the upload service replaces as bytes go; the progress dialog shows it. Every
// new state counts as a change. The modal closes once, whichever of finish, failure and cancel
// comes first (`close`), and a back or Escape press only asks for a cancel.
class UploadProgressHolder : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString fallbackName READ fallbackName WRITE setFallbackName NOTIFY stateChanged)
    // Bytes; a real for QML (sizes stay exact far beyond 500 MiB).
    Q_PROPERTY(double fallbackSize READ fallbackSizeReal WRITE setFallbackSizeReal NOTIFY stateChanged)
    Q_PROPERTY(bool isDone READ isDone NOTIFY stateChanged)
    Q_PROPERTY(double overallFraction READ overallFraction NOTIFY stateChanged)
    Q_PROPERTY(QString fileName READ fileName NOTIFY stateChanged)
    Q_PROPERTY(QString extensionLabel READ extensionLabel NOTIFY stateChanged)
    Q_PROPERTY(QString statusLine READ statusLine NOTIFY stateChanged)
    Q_PROPERTY(QString statusKey READ statusKey NOTIFY stateChanged)
    Q_PROPERTY(QString detailLine READ detailLine NOTIFY stateChanged)
    Q_PROPERTY(bool closed READ closed NOTIFY closedChanged)
    // The file type's colour (the palette's primary for unknown types).
    Q_PROPERTY(QColor fileColor READ fileColor NOTIFY stateChanged)

public:
    explicit UploadProgressHolder(QObject *parent = nullptr) : QObject(parent) {}

    const UploadProgressState &state() const { return m_state; }
    void setState(const UploadProgressState &state);

    QString fallbackName() const { return m_fallbackName; }
    void setFallbackName(const QString &name);
    qint64 fallbackSize() const { return m_fallbackSize; }
    void setFallbackSize(qint64 size);
    double fallbackSizeReal() const { return double(m_fallbackSize); }
    void setFallbackSizeReal(double size) { setFallbackSize(qint64(size)); }
    bool isDone() const { return m_state.isDone; }
    double overallFraction() const { return m_state.overallFraction(); }
    QString fileName() const { return UploadProgressText::shownName(m_state, m_fallbackName); }
    QString extensionLabel() const { return UploadProgressText::extensionLabel(fileName()); }
    QString statusLine() const;
    QString statusKey() const { return UploadProgressText::statusKey(m_state); }
    QString detailLine() const;
    bool closed() const { return m_closed; }
    QColor fileColor() const;

    // Test and upload-service entry: a state from numbers.
    Q_INVOKABLE void update(double sentBytes, double totalBytes, int fileNumber, int fileCount, bool isDone, int completedFiles);

public slots:
    // Back, Escape or the cancel button: the service decides what happens.
    void requestCancel() { emit cancelRequested(); }
    // Closes the modal; later calls do nothing.
    void close();
    // The modal's view says it was built, so the service can keep its context.
    void announceDialog(QQuickItem *view) { emit dialogBuilt(view); }

signals:
    void stateChanged();
    void cancelRequested();
    void closedChanged();
    void dialogBuilt(QQuickItem *view);

private:
    UploadProgressState m_state;
    QString m_fallbackName;
    qint64 m_fallbackSize = 0;
    bool m_closed = false;
};
