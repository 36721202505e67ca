#pragma once

#include "config/app_text_style.h"
#include "config/app_theme.h"

#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The interface font at the sizes the kit's controls use, fractional ones included (QML's
// pixelSize takes whole pixels only).
class KitFonts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit KitFonts(QObject *parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE static QFont interface(double pixelSize, int weight)
    {
        AppTextStyle style;
        style.families = AppTheme::fontFamilies();
        style.size = pixelSize;
        style.weight = weight;
        return style.toFont();
    }
};
