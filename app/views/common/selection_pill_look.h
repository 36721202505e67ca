#pragma once

#include "config/app_colors.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The selection pill's modes: a sidebar row (tile), a conversation row (tall), a rail cell
// (rail), and a still bar (mini).
namespace AppSelectionPillMode {
Q_NAMESPACE
QML_ELEMENT
enum Mode { Tile, Tall, Rail, Mini };
Q_ENUM_NS(Mode)
} // namespace AppSelectionPillMode

// What the pill should show for the row's flags. Pure functions.
namespace SelectionPillLook {
using Mode = AppSelectionPillMode::Mode;

struct Flags {
    bool selected = false;
    bool hovered = false;
    bool unread = false;
    bool pressed = false;
};

struct Targets {
    bool visible = false;
    QColor color;
    double height = 4;
    double opacity = 0;
    // In widths of the box: 0 in place, -1 moved out to the left.
    double offset = -1;
    int durationMs = 0;
    // The press curve (0.16, 1.0, 0.3, 1.0) rather than the standard one.
    bool pressCurve = false;
};

double boxWidth(Mode mode, double miniWidth);
double boxHeight(Mode mode, std::optional<double> selectedHeight, double miniHeight);
double selectedHeight(Mode mode, std::optional<double> selectedHeight);
double hoveredHeight(Mode mode);
double unreadHeight(Mode mode);

// Every mode but mini; durations before the motion rule (reducedMotion gives 0).
Targets targets(const AppColors &palette, Mode mode, const Flags &flags, const std::optional<QColor> &color,
                std::optional<double> selectedHeight, bool reducedMotion);
QColor miniColor(const AppColors &palette, const std::optional<QColor> &color);
} // namespace SelectionPillLook
