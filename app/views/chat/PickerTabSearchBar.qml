import QtQuick
import Korvel

// The search field on top of every picker tab: Arrow Down and Enter move the keyboard into
// the tab's grid.
AppSearchField {
    id: bar

    property Item grid: null
    property bool forceClear: false

    signal cleared()

    implicitHeight: ResponsiveContext.isMobile ? 44 : 36
    fontSize: 13
    fillColor: Theme.isLight ? Theme.colors.backgroundSecondary : Theme.colors.surfaceSunken
    showClearButton: true
    clearHandler: function() { bar.cleared() }
    keyHandler: function(event) {
        if (event.key === Qt.Key_Down && !event.isAutoRepeat) {
            if (bar.grid)
                bar.grid.focusFirst()
            return true
        }
        return false
    }
    onSubmitted: Qt.callLater(() => { if (bar.grid) bar.grid.focusFirst() })
}
