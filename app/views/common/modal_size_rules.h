#pragma once

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

// What a modal's layout depends on: the window, the on-screen keyboard and the caller's limits.
struct ModalSizeInput {
    double windowWidth = 0;
    double windowHeight = 0;
    double keyboardHeight = 0;
    // The modal is a bottom sheet (no close button, compact footer, smaller top inset).
    bool isSheet = false;
    // Card dialog limits.
    double maxWidth = 480;
    std::optional<double> maxHeight;
    // Bottom sheet height cap on windows at least 520 high.
    double maxHeightFraction = 0.88;
};

// Every size of the modal frame for one window: the card dialog's box, the bottom sheet's
// height cap and the scaffold's insets. Negative room reads as zero, never as an error.
struct ModalLayout {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(bool isMobile MEMBER isMobile)
    Q_PROPERTY(bool isShortScreen MEMBER isShortScreen)
    Q_PROPERTY(bool useBottomSheet MEMBER useBottomSheet)
    Q_PROPERTY(bool compact MEMBER compact)
    Q_PROPERTY(double inset MEMBER inset)
    Q_PROPERTY(double availableWidth MEMBER availableWidth)
    Q_PROPERTY(double availableHeight MEMBER availableHeight)
    Q_PROPERTY(double cardWidth MEMBER cardWidth)
    Q_PROPERTY(double cardMinWidth MEMBER cardMinWidth)
    Q_PROPERTY(double cardMaxHeight MEMBER cardMaxHeight)
    Q_PROPERTY(double confirmMaxWidth MEMBER confirmMaxWidth)
    Q_PROPERTY(double sheetHeightFraction MEMBER sheetHeightFraction)
    Q_PROPERTY(double sheetMaxHeight MEMBER sheetMaxHeight)
    Q_PROPERTY(double sheetWidth MEMBER sheetWidth)
    Q_PROPERTY(double sideInset MEMBER sideInset)
    Q_PROPERTY(double topInset MEMBER topInset)
    Q_PROPERTY(double bottomInset MEMBER bottomInset)
    Q_PROPERTY(double headerEndInset MEMBER headerEndInset)
    Q_PROPERTY(double closeButtonSize MEMBER closeButtonSize)
    Q_PROPERTY(double buttonHeight MEMBER buttonHeight)
    Q_PROPERTY(double primaryMinWidth MEMBER primaryMinWidth)
    Q_PROPERTY(double secondaryMinWidth MEMBER secondaryMinWidth)
public:
    // Window classes.
    bool isMobile = false;
    bool isShortScreen = false;
    bool useBottomSheet = false;
    // Sheet or mobile window: full-width footer buttons, larger touch targets.
    bool compact = false;

    // Card dialog: its distance from every window edge, the room inside those insets, and the box.
    double inset = 0;
    double availableWidth = 0;
    double availableHeight = 0;
    double cardWidth = 0;
    double cardMinWidth = 0;
    double cardMaxHeight = 0;
    // The confirmation's card is as wide as its content, from cardMinWidth up to this.
    double confirmMaxWidth = 0;

    // Bottom sheet: the full width of a phone, centred and no wider than 640 on wider windows.
    double sheetHeightFraction = 0;
    double sheetMaxHeight = 0;
    double sheetWidth = 0;

    // Scaffold, header and footer.
    double sideInset = 0;
    double topInset = 0;
    double bottomInset = 0;
    double headerEndInset = 0;
    double closeButtonSize = 0;
    double buttonHeight = 0;
    double primaryMinWidth = 0;
    double secondaryMinWidth = 0;

    bool operator==(const ModalLayout &) const = default;
};

// The size rules of dialogs, sheets and the modal frame, for C++ and QML.
class ModalSizeRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    // A readable line length for a confirmation's message; longer texts wrap.
    static constexpr double kConfirmReadableWidth = 420;
    static constexpr double kSheetMaxWidth = 640;

    explicit ModalSizeRules(QObject *parent = nullptr) : QObject(parent) {}

    static ModalLayout layout(const ModalSizeInput &input);
    // The frame's sizes alone (compact flag, scaffold insets, close button, footer buttons),
    // for a header, footer or scaffold that knows its window class.
    Q_INVOKABLE static ModalLayout frame(bool isMobile, bool isSheet);

    // For QML: options may carry maxWidth, maxHeight and maxHeightFraction (missing, null or
    // undefined keep the defaults).
    Q_INVOKABLE static ModalLayout compute(double windowWidth, double windowHeight, double keyboardHeight,
                                           bool isSheet, const QVariantMap &options = {});
};
