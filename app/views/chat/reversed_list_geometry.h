#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <algorithm>

// A ListView with `verticalLayoutDirection: ListView.BottomToTop` puts its first row (the
// newest message) at the bottom, where contentY is largest. These turn its Flickable numbers
// into the distance from the newest message the list rules speak in, and back.
class ReversedListGeometry : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit ReversedListGeometry(QObject *parent = nullptr) : QObject(parent) {}

    // contentY with the newest message in view, at rest.
    Q_INVOKABLE static double newestContentY(double originY, double contentHeight, double height, double topMargin,
                                             double bottomMargin)
    {
        // Also for content shorter than the view: it rests against the bottom.
        Q_UNUSED(topMargin)
        return originY + contentHeight + bottomMargin - height;
    }
    Q_INVOKABLE static double maxScrollExtent(double contentHeight, double height, double topMargin, double bottomMargin)
    {
        return std::max(0.0, contentHeight + topMargin + bottomMargin - height);
    }
    // 0 at the newest message, growing toward older ones (negative while overshooting it).
    Q_INVOKABLE static double distanceFromNewest(double contentY, double originY, double contentHeight, double height,
                                                 double topMargin, double bottomMargin)
    {
        return newestContentY(originY, contentHeight, height, topMargin, bottomMargin) - contentY;
    }
    Q_INVOKABLE static double contentYForDistance(double distance, double originY, double contentHeight, double height,
                                                  double topMargin, double bottomMargin)
    {
        return newestContentY(originY, contentHeight, height, topMargin, bottomMargin) - distance;
    }
};
