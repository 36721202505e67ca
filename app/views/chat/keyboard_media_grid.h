#pragma once

#include "korvel_app_export.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Columns and row height of a picker grid offered a width.
struct KORVEL_APP_EXPORT MediaGridLayout {
    int columns = 1;
    double cellWidth = 0;
    double cellHeight = 0;
    // A row of cells plus one spacing.
    double rowStride = 0;

    static MediaGridLayout forWidth(double width, double horizontalPadding, double minCellWidth, double spacing,
                                    double ratio);
};

// The keyboard selection of a picker grid (emoji, stickers, GIFs): arrows move it by a cell or a
// row, Enter and Space activate, Arrow Up on the first row leaves the grid. It knows nothing of
// the cells; the view feeds it the width, the focus and the keys, and cells bind to
// selectedIndex, so a move flips exactly two cells.
class KORVEL_APP_EXPORT KeyboardMediaGrid : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY layoutChanged)
    Q_PROPERTY(double horizontalPadding MEMBER m_horizontalPadding WRITE setHorizontalPadding NOTIFY layoutChanged)
    Q_PROPERTY(double topPadding MEMBER m_topPadding NOTIFY layoutChanged)
    Q_PROPERTY(double minCellWidth MEMBER m_minCellWidth WRITE setMinCellWidth NOTIFY layoutChanged)
    Q_PROPERTY(double spacing MEMBER m_spacing WRITE setSpacing NOTIFY layoutChanged)
    Q_PROPERTY(double ratio MEMBER m_ratio WRITE setRatio NOTIFY layoutChanged)
    Q_PROPERTY(int columns READ columns NOTIFY layoutChanged)
    Q_PROPERTY(double cellWidth READ cellWidth NOTIFY layoutChanged)
    Q_PROPERTY(double cellHeight READ cellHeight NOTIFY layoutChanged)
    Q_PROPERTY(double rowStride READ rowStride NOTIFY layoutChanged)
    Q_PROPERTY(int itemCount READ itemCount WRITE setItemCount NOTIFY itemCountChanged)
    Q_PROPERTY(QString signature READ signature WRITE setSignature NOTIFY signatureChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectedIndexChanged)

public:
    explicit KeyboardMediaGrid(QObject *parent = nullptr);

    // The index after an arrow key; `current` −1 means nothing selected.
    static int moveIndex(int current, int key, int columns, int count);
    // The scroll offset that shows the whole row of `index`, or `offset` when it shows already.
    static double revealOffset(int index, int columns, double topPadding, double rowStride, double offset,
                               double viewportHeight, double maxExtent);

    double width() const { return m_width; }
    void setWidth(double width);
    void setHorizontalPadding(double padding);
    void setMinCellWidth(double width);
    void setSpacing(double spacing);
    void setRatio(double ratio);
    int columns() const { return m_layout.columns; }
    double cellWidth() const { return m_layout.cellWidth; }
    double cellHeight() const { return m_layout.cellHeight; }
    double rowStride() const { return m_layout.rowStride; }
    int itemCount() const { return m_itemCount; }
    void setItemCount(int count);
    QString signature() const { return m_signature; }
    // A new data set clears the selection without reporting a highlight.
    void setSignature(const QString &signature);
    // Whether the grid holds the keyboard focus; losing it clears the selection.
    bool active() const { return m_active; }
    void setActive(bool active);
    int selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(int index);

    // True when the grid consumed the key.
    Q_INVOKABLE bool handleKey(int key, int modifiers, bool autoRepeat);
    // Highlights the first item; false with no items (then focus stays where it is).
    Q_INVOKABLE bool focusFirst();
    Q_INVOKABLE double revealOffsetFor(int index, double offset, double viewportHeight, double maxExtent) const;

signals:
    void layoutChanged();
    void itemCountChanged();
    void signatureChanged();
    void activeChanged();
    void selectedIndexChanged();
    // The tab's actions: Enter or Space on a cell, a new highlight (−1 for none), leaving upward.
    void activated(int index);
    void highlighted(int index);
    void exitTop();
    // Asks the view to bring the row of `index` into view.
    void revealRequested(int index);

private:
    void relayout();

    double m_width = 0;
    double m_horizontalPadding = 16;
    double m_topPadding = 8;
    double m_minCellWidth = 44;
    double m_spacing = 4;
    double m_ratio = 1;
    MediaGridLayout m_layout;
    int m_itemCount = 0;
    QString m_signature;
    bool m_active = false;
    int m_selectedIndex = -1;
};
