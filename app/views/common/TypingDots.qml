import QtQuick
import Korvel

// Three dots bouncing one after another beside the texts that tell who is typing; 18 x 10
// whatever the text beside them. Under reduced motion they rest on their baseline.
TypingDotsPainter {
    id: root

    property bool reduceMotion: Theme.motion.reduced
    readonly property alias running: loop.running

    width: 18
    height: 10
    color: Theme.colors.textMuted
    phase: loop.phase
    still: reduceMotion

    LoopPhase {
        id: loop
        period: 1200
        restPhase: 0
        running: !root.reduceMotion
    }
}
