import QtQuick
import Korvel

// Press feedback of a pressable surface: it shrinks a little under the pointer (mouse, touch
// or pen) and springs back with a slight overshoot; a tap gives a light haptic cue, then
// `tapped`. `interactive: false` shows the content untouched; `scales: false` keeps the tap but
// leaves the shrinking to an enclosing press scale. The pointer rules live in PressScaleArea;
// its implicit size is its first child's.
PressScaleArea {
}
