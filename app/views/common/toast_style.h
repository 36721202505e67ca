#pragma once

#include "views/common/toast_type.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class AppColors;

// The colours and icon of a toast of one kind on the current palette.
struct ToastStyle {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QColor card MEMBER card)
    Q_PROPERTY(QColor accent MEMBER accent)
    Q_PROPERTY(QColor stripe MEMBER stripe)
    Q_PROPERTY(QColor tile MEMBER tile)
    Q_PROPERTY(QColor icon MEMBER icon)
    Q_PROPERTY(uint iconCodePoint MEMBER iconCodePoint)
    Q_PROPERTY(QColor actionLabel MEMBER actionLabel)
    Q_PROPERTY(QColor message MEMBER message)
    Q_PROPERTY(QColor closeIcon MEMBER closeIcon)
    Q_PROPERTY(QColor closeHover MEMBER closeHover)
public:
    QColor card;
    QColor accent;
    QColor stripe;
    QColor tile;
    QColor icon;
    uint iconCodePoint = 0;
    QColor actionLabel;
    QColor message;
    QColor closeIcon;
    QColor closeHover;
};

ToastStyle toastStyle(const AppColors &palette, ToastType type);

// The haptic cue a toast of this kind gives as it appears (none for info).
void signalToastHaptic(ToastType type);
