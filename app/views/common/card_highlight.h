#pragma once

// When an icon card or an info chip shows its highlighted look, and whether its colour changes
// animate. Mobile-class windows track no hover and show no highlight.
class CardHighlight {
public:
    enum Kind { IconCard, InfoChip };

    // An icon card tracks the pointer only when it is a button or has a tooltip; a chip always.
    static bool tracksHover(Kind kind, bool mobile, bool hoverable, bool tappable, bool hasTooltip)
    {
        if (mobile || !hoverable)
            return false;
        return kind == InfoChip || tappable || hasTooltip;
    }

    // Keyboard focus highlights a tappable control even when hover is off.
    static bool highlighted(Kind kind, bool mobile, bool hoverable, bool tappable, bool hasTooltip, bool hovered,
                            bool focusHighlighted)
    {
        return (tracksHover(kind, mobile, hoverable, tappable, hasTooltip) && hovered)
            || (!mobile && tappable && focusHighlighted);
    }

    static bool animatesColours(Kind kind, bool mobile, bool hoverable, bool tappable, bool hasTooltip,
                                bool reducedMotion)
    {
        return !mobile && !reducedMotion && (tappable || tracksHover(kind, mobile, hoverable, tappable, hasTooltip));
    }
};
