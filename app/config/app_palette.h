#pragma once

#include "config/app_colors.h"

#include <QColor>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// A palette as QML sees it: every colour as a constant property, and the colour operations.
// One object per theme, shared; switching themes swaps the object, so bindings re-evaluate once.
class AppPalette : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Read Theme.colors")
    Q_PROPERTY(bool isLight READ isLight CONSTANT)
    Q_PROPERTY(bool isDark READ isDark CONSTANT)
    Q_PROPERTY(QColor primary READ primary CONSTANT)
    Q_PROPERTY(QColor primaryLight READ primaryLight CONSTANT)
    Q_PROPERTY(QColor primaryDark READ primaryDark CONSTANT)
    Q_PROPERTY(QColor accent READ accent CONSTANT)
    Q_PROPERTY(QColor warm READ warm CONSTANT)
    Q_PROPERTY(QColor pink READ pink CONSTANT)
    Q_PROPERTY(QColor accentSecondary READ accentSecondary CONSTANT)
    Q_PROPERTY(QColor accentTertiary READ accentTertiary CONSTANT)
    Q_PROPERTY(QColor backgroundTertiary READ backgroundTertiary CONSTANT)
    Q_PROPERTY(QColor backgroundSecondary READ backgroundSecondary CONSTANT)
    Q_PROPERTY(QColor background READ background CONSTANT)
    Q_PROPERTY(QColor backgroundRaised READ backgroundRaised CONSTANT)
    Q_PROPERTY(QColor backgroundFloating READ backgroundFloating CONSTANT)
    Q_PROPERTY(QColor inputBg READ inputBg CONSTANT)
    Q_PROPERTY(QColor inputFocusBg READ inputFocusBg CONSTANT)
    Q_PROPERTY(QColor surface READ surface CONSTANT)
    Q_PROPERTY(QColor surfaceSunken READ surfaceSunken CONSTANT)
    Q_PROPERTY(QColor border READ border CONSTANT)
    Q_PROPERTY(QColor textPrimary READ textPrimary CONSTANT)
    Q_PROPERTY(QColor textSecondary READ textSecondary CONSTANT)
    Q_PROPERTY(QColor textMuted READ textMuted CONSTANT)
    Q_PROPERTY(QColor textLink READ textLink CONSTANT)
    Q_PROPERTY(QColor online READ online CONSTANT)
    Q_PROPERTY(QColor idle READ idle CONSTANT)
    Q_PROPERTY(QColor dnd READ dnd CONSTANT)
    Q_PROPERTY(QColor offline READ offline CONSTANT)
    Q_PROPERTY(QColor success READ success CONSTANT)
    Q_PROPERTY(QColor warning READ warning CONSTANT)
    Q_PROPERTY(QColor error READ error CONSTANT)
    Q_PROPERTY(QColor info READ info CONSTANT)
    Q_PROPERTY(QColor railBg READ railBg CONSTANT)
    Q_PROPERTY(QColor railItemBg READ railItemBg CONSTANT)
    Q_PROPERTY(QColor railItemHoverBg READ railItemHoverBg CONSTANT)
    Q_PROPERTY(QColor railItemActiveBg READ railItemActiveBg CONSTANT)
    Q_PROPERTY(QColor railIcon READ railIcon CONSTANT)
    Q_PROPERTY(QColor railIconHover READ railIconHover CONSTANT)
    Q_PROPERTY(QColor railIconActive READ railIconActive CONSTANT)
    Q_PROPERTY(QColor sidebarBg READ sidebarBg CONSTANT)
    Q_PROPERTY(QColor sidebarAltBg READ sidebarAltBg CONSTANT)
    Q_PROPERTY(QColor headerBg READ headerBg CONSTANT)
    Q_PROPERTY(QColor dockBg READ dockBg CONSTANT)
    Q_PROPERTY(QColor dockSlotBg READ dockSlotBg CONSTANT)
    Q_PROPERTY(QColor card READ card CONSTANT)
    Q_PROPERTY(QColor cardNested READ cardNested CONSTANT)
    Q_PROPERTY(QColor cardNestedHover READ cardNestedHover CONSTANT)
    Q_PROPERTY(QColor neutralFill READ neutralFill CONSTANT)
    Q_PROPERTY(QColor codeBg READ codeBg CONSTANT)
    Q_PROPERTY(QColor quoteBg READ quoteBg CONSTANT)
    Q_PROPERTY(QColor cardSelected READ cardSelected CONSTANT)
    Q_PROPERTY(QColor cardAlt READ cardAlt CONSTANT)
    Q_PROPERTY(QColor composerBg READ composerBg CONSTANT)
    Q_PROPERTY(QColor activeBg READ activeBg CONSTANT)
    Q_PROPERTY(QColor activeIcon READ activeIcon CONSTANT)
    Q_PROPERTY(QColor activeText READ activeText CONSTANT)
    Q_PROPERTY(QColor activeRowBg READ activeRowBg CONSTANT)
    Q_PROPERTY(QColor selectionPillRail READ selectionPillRail CONSTANT)
    Q_PROPERTY(QColor selectionPillRailHover READ selectionPillRailHover CONSTANT)
    Q_PROPERTY(QColor selectionPill READ selectionPill CONSTANT)
    Q_PROPERTY(QColor selectionPillHover READ selectionPillHover CONSTANT)
    Q_PROPERTY(QColor selectionPillUnread READ selectionPillUnread CONSTANT)
    Q_PROPERTY(QColor iconMuted READ iconMuted CONSTANT)
    Q_PROPERTY(QColor icon READ icon CONSTANT)
    Q_PROPERTY(QColor sectionLabel READ sectionLabel CONSTANT)
    Q_PROPERTY(QColor controlBg READ controlBg CONSTANT)
    Q_PROPERTY(QColor controlHoverBg READ controlHoverBg CONSTANT)
    Q_PROPERTY(QColor controlActiveBg READ controlActiveBg CONSTANT)
    Q_PROPERTY(QColor iconButtonBg READ iconButtonBg CONSTANT)
    Q_PROPERTY(QColor iconButtonHoverBg READ iconButtonHoverBg CONSTANT)
    Q_PROPERTY(QColor infoChipBg READ infoChipBg CONSTANT)
    Q_PROPERTY(QColor infoChipHoverBg READ infoChipHoverBg CONSTANT)
    Q_PROPERTY(QColor navItemBg READ navItemBg CONSTANT)
    Q_PROPERTY(QColor navItemText READ navItemText CONSTANT)
    Q_PROPERTY(QColor navItemActiveBg READ navItemActiveBg CONSTANT)
    Q_PROPERTY(QColor navItemActiveText READ navItemActiveText CONSTANT)
    Q_PROPERTY(QColor mentionBadgeBg READ mentionBadgeBg CONSTANT)
    Q_PROPERTY(QColor mentionBadgeText READ mentionBadgeText CONSTANT)
    Q_PROPERTY(QColor rowHoverBg READ rowHoverBg CONSTANT)
    Q_PROPERTY(QColor highlightBg READ highlightBg CONSTANT)
    Q_PROPERTY(QColor voiceActiveBg READ voiceActiveBg CONSTANT)
    Q_PROPERTY(QColor voiceActiveText READ voiceActiveText CONSTANT)
    Q_PROPERTY(QColor accentBadgeBg READ accentBadgeBg CONSTANT)
    Q_PROPERTY(QColor accentBadgeText READ accentBadgeText CONSTANT)
    Q_PROPERTY(QColor reactionBg READ reactionBg CONSTANT)
    Q_PROPERTY(QColor reactionText READ reactionText CONSTANT)
    Q_PROPERTY(QColor reactionActiveBg READ reactionActiveBg CONSTANT)
    Q_PROPERTY(QColor reactionActiveText READ reactionActiveText CONSTANT)
    Q_PROPERTY(QColor tabBarBg READ tabBarBg CONSTANT)
    Q_PROPERTY(QColor tabActiveBg READ tabActiveBg CONSTANT)
    Q_PROPERTY(QColor tabActiveText READ tabActiveText CONSTANT)
    Q_PROPERTY(QColor tabText READ tabText CONSTANT)
    Q_PROPERTY(QColor chipBg READ chipBg CONSTANT)
    Q_PROPERTY(QColor chipBorder READ chipBorder CONSTANT)
    Q_PROPERTY(QColor chipSelectedBg READ chipSelectedBg CONSTANT)
    Q_PROPERTY(QColor chipSelectedText READ chipSelectedText CONSTANT)
    Q_PROPERTY(QColor floatingPillBg READ floatingPillBg CONSTANT)
    Q_PROPERTY(QColor dateDividerBg READ dateDividerBg CONSTANT)
    Q_PROPERTY(QColor dateDividerText READ dateDividerText CONSTANT)
    Q_PROPERTY(QColor mentionText READ mentionText CONSTANT)
    Q_PROPERTY(QColor codeText READ codeText CONSTANT)
    Q_PROPERTY(QColor primaryMuted READ primaryMuted CONSTANT)
    Q_PROPERTY(QColor hoverOverlay READ hoverOverlay CONSTANT)
    Q_PROPERTY(QColor mentionBg READ mentionBg CONSTANT)
    Q_PROPERTY(QColor shimmerBase READ shimmerBase CONSTANT)
    Q_PROPERTY(QColor shimmerHighlight READ shimmerHighlight CONSTANT)
    Q_PROPERTY(QColor contrastSurface READ contrastSurface CONSTANT)
    Q_PROPERTY(QColor primaryText READ primaryText CONSTANT)
    Q_PROPERTY(QColor tonalPrimarySeed READ tonalPrimarySeed CONSTANT)
    Q_PROPERTY(QColor primarySurface READ primarySurface CONSTANT)
    Q_PROPERTY(QColor onPrimarySurface READ onPrimarySurface CONSTANT)
    Q_PROPERTY(QColor accentText READ accentText CONSTANT)
    Q_PROPERTY(QColor accentSurface READ accentSurface CONSTANT)
    Q_PROPERTY(QColor onAccentSurface READ onAccentSurface CONSTANT)
    Q_PROPERTY(QColor warmText READ warmText CONSTANT)
    Q_PROPERTY(QColor warmSurface READ warmSurface CONSTANT)
    Q_PROPERTY(QColor onWarmSurface READ onWarmSurface CONSTANT)
    Q_PROPERTY(QColor pinkText READ pinkText CONSTANT)
    Q_PROPERTY(QColor successText READ successText CONSTANT)
    Q_PROPERTY(QColor successSurface READ successSurface CONSTANT)
    Q_PROPERTY(QColor onSuccessSurface READ onSuccessSurface CONSTANT)
    Q_PROPERTY(QColor warningText READ warningText CONSTANT)
    Q_PROPERTY(QColor warningSurface READ warningSurface CONSTANT)
    Q_PROPERTY(QColor onWarningSurface READ onWarningSurface CONSTANT)
    Q_PROPERTY(QColor errorText READ errorText CONSTANT)
    Q_PROPERTY(QColor errorSurface READ errorSurface CONSTANT)
    Q_PROPERTY(QColor onErrorSurface READ onErrorSurface CONSTANT)
    Q_PROPERTY(QColor infoText READ infoText CONSTANT)
    Q_PROPERTY(QColor infoSurface READ infoSurface CONSTANT)
    Q_PROPERTY(QColor onInfoSurface READ onInfoSurface CONSTANT)
    Q_PROPERTY(QColor onlineText READ onlineText CONSTANT)
    Q_PROPERTY(QColor idleText READ idleText CONSTANT)
    Q_PROPERTY(QColor onPrimary READ onPrimary CONSTANT)
    Q_PROPERTY(QColor onSecondary READ onSecondary CONSTANT)
    Q_PROPERTY(QColor onError READ onError CONSTANT)
    Q_PROPERTY(QColor onSuccess READ onSuccess CONSTANT)
    Q_PROPERTY(QColor surfaceDisabledBg READ surfaceDisabledBg CONSTANT)
    Q_PROPERTY(QColor surfaceDisabledFg READ surfaceDisabledFg CONSTANT)
    Q_PROPERTY(QColor mediaOverlaySolid READ mediaOverlaySolid CONSTANT)
    Q_PROPERTY(QColor mediaOverlayBg READ mediaOverlayBg CONSTANT)
    Q_PROPERTY(QColor mediaOverlaySubtle READ mediaOverlaySubtle CONSTANT)
    Q_PROPERTY(QColor mediaOverlayContrastBg READ mediaOverlayContrastBg CONSTANT)
    Q_PROPERTY(QColor mediaOverlayFg READ mediaOverlayFg CONSTANT)
    Q_PROPERTY(QColor mediaOverlayMuted READ mediaOverlayMuted CONSTANT)
    Q_PROPERTY(QColor callStageBg READ callStageBg CONSTANT)
    Q_PROPERTY(QColor dividerColor READ dividerColor CONSTANT)
    Q_PROPERTY(QColor shadowTint READ shadowTint CONSTANT)
    Q_PROPERTY(QColor modalBarrierColor READ modalBarrierColor CONSTANT)
    Q_PROPERTY(QColor tooltipBg READ tooltipBg CONSTANT)
    Q_PROPERTY(QColor tooltipText READ tooltipText CONSTANT)
    Q_PROPERTY(QColor inputHoverBg READ inputHoverBg CONSTANT)

public:
    explicit AppPalette(const AppColors *colors, QObject *parent = nullptr) : QObject(parent), m_colors(colors) {}

    const AppColors &colors() const { return *m_colors; }
    bool isLight() const { return m_colors->isLight(); }
    bool isDark() const { return m_colors->isDark(); }
    QColor primary() const { return m_colors->primary; }
    QColor primaryLight() const { return m_colors->primaryLight; }
    QColor primaryDark() const { return m_colors->primaryDark; }
    QColor accent() const { return m_colors->accent; }
    QColor warm() const { return m_colors->warm; }
    QColor pink() const { return m_colors->pink; }
    QColor accentSecondary() const { return m_colors->accentSecondary; }
    QColor accentTertiary() const { return m_colors->accentTertiary; }
    QColor backgroundTertiary() const { return m_colors->backgroundTertiary; }
    QColor backgroundSecondary() const { return m_colors->backgroundSecondary; }
    QColor background() const { return m_colors->background; }
    QColor backgroundRaised() const { return m_colors->backgroundRaised; }
    QColor backgroundFloating() const { return m_colors->backgroundFloating; }
    QColor inputBg() const { return m_colors->inputBg; }
    QColor inputFocusBg() const { return m_colors->inputFocusBg; }
    QColor surface() const { return m_colors->surface; }
    QColor surfaceSunken() const { return m_colors->surfaceSunken; }
    QColor border() const { return m_colors->border; }
    QColor textPrimary() const { return m_colors->textPrimary; }
    QColor textSecondary() const { return m_colors->textSecondary; }
    QColor textMuted() const { return m_colors->textMuted; }
    QColor textLink() const { return m_colors->textLink; }
    QColor online() const { return m_colors->online; }
    QColor idle() const { return m_colors->idle; }
    QColor dnd() const { return m_colors->dnd; }
    QColor offline() const { return m_colors->offline; }
    QColor success() const { return m_colors->success; }
    QColor warning() const { return m_colors->warning; }
    QColor error() const { return m_colors->error; }
    QColor info() const { return m_colors->info; }
    QColor railBg() const { return m_colors->railBg; }
    QColor railItemBg() const { return m_colors->railItemBg; }
    QColor railItemHoverBg() const { return m_colors->railItemHoverBg; }
    QColor railItemActiveBg() const { return m_colors->railItemActiveBg; }
    QColor railIcon() const { return m_colors->railIcon; }
    QColor railIconHover() const { return m_colors->railIconHover; }
    QColor railIconActive() const { return m_colors->railIconActive; }
    QColor sidebarBg() const { return m_colors->sidebarBg; }
    QColor sidebarAltBg() const { return m_colors->sidebarAltBg; }
    QColor headerBg() const { return m_colors->headerBg; }
    QColor dockBg() const { return m_colors->dockBg; }
    QColor dockSlotBg() const { return m_colors->dockSlotBg; }
    QColor card() const { return m_colors->card; }
    QColor cardNested() const { return m_colors->cardNested; }
    QColor cardNestedHover() const { return m_colors->cardNestedHover; }
    QColor neutralFill() const { return m_colors->neutralFill; }
    QColor codeBg() const { return m_colors->codeBg; }
    QColor quoteBg() const { return m_colors->quoteBg; }
    QColor cardSelected() const { return m_colors->cardSelected; }
    QColor cardAlt() const { return m_colors->cardAlt; }
    QColor composerBg() const { return m_colors->composerBg; }
    QColor activeBg() const { return m_colors->activeBg; }
    QColor activeIcon() const { return m_colors->activeIcon; }
    QColor activeText() const { return m_colors->activeText; }
    QColor activeRowBg() const { return m_colors->activeRowBg; }
    QColor selectionPillRail() const { return m_colors->selectionPillRail; }
    QColor selectionPillRailHover() const { return m_colors->selectionPillRailHover; }
    QColor selectionPill() const { return m_colors->selectionPill; }
    QColor selectionPillHover() const { return m_colors->selectionPillHover; }
    QColor selectionPillUnread() const { return m_colors->selectionPillUnread; }
    QColor iconMuted() const { return m_colors->iconMuted; }
    QColor icon() const { return m_colors->icon; }
    QColor sectionLabel() const { return m_colors->sectionLabel; }
    QColor controlBg() const { return m_colors->controlBg; }
    QColor controlHoverBg() const { return m_colors->controlHoverBg; }
    QColor controlActiveBg() const { return m_colors->controlActiveBg; }
    QColor iconButtonBg() const { return m_colors->iconButtonBg; }
    QColor iconButtonHoverBg() const { return m_colors->iconButtonHoverBg; }
    QColor infoChipBg() const { return m_colors->infoChipBg; }
    QColor infoChipHoverBg() const { return m_colors->infoChipHoverBg; }
    QColor navItemBg() const { return m_colors->navItemBg; }
    QColor navItemText() const { return m_colors->navItemText; }
    QColor navItemActiveBg() const { return m_colors->navItemActiveBg; }
    QColor navItemActiveText() const { return m_colors->navItemActiveText; }
    QColor mentionBadgeBg() const { return m_colors->mentionBadgeBg; }
    QColor mentionBadgeText() const { return m_colors->mentionBadgeText; }
    QColor rowHoverBg() const { return m_colors->rowHoverBg; }
    QColor highlightBg() const { return m_colors->highlightBg; }
    QColor voiceActiveBg() const { return m_colors->voiceActiveBg; }
    QColor voiceActiveText() const { return m_colors->voiceActiveText; }
    QColor accentBadgeBg() const { return m_colors->accentBadgeBg; }
    QColor accentBadgeText() const { return m_colors->accentBadgeText; }
    QColor reactionBg() const { return m_colors->reactionBg; }
    QColor reactionText() const { return m_colors->reactionText; }
    QColor reactionActiveBg() const { return m_colors->reactionActiveBg; }
    QColor reactionActiveText() const { return m_colors->reactionActiveText; }
    QColor tabBarBg() const { return m_colors->tabBarBg; }
    QColor tabActiveBg() const { return m_colors->tabActiveBg; }
    QColor tabActiveText() const { return m_colors->tabActiveText; }
    QColor tabText() const { return m_colors->tabText; }
    QColor chipBg() const { return m_colors->chipBg; }
    QColor chipBorder() const { return m_colors->chipBorder; }
    QColor chipSelectedBg() const { return m_colors->chipSelectedBg; }
    QColor chipSelectedText() const { return m_colors->chipSelectedText; }
    QColor floatingPillBg() const { return m_colors->floatingPillBg; }
    QColor dateDividerBg() const { return m_colors->dateDividerBg; }
    QColor dateDividerText() const { return m_colors->dateDividerText; }
    QColor mentionText() const { return m_colors->mentionText; }
    QColor codeText() const { return m_colors->codeText; }
    QColor primaryMuted() const { return m_colors->primaryMuted; }
    QColor hoverOverlay() const { return m_colors->hoverOverlay; }
    QColor mentionBg() const { return m_colors->mentionBg; }
    QColor shimmerBase() const { return m_colors->shimmerBase; }
    QColor shimmerHighlight() const { return m_colors->shimmerHighlight; }
    QColor contrastSurface() const { return m_colors->contrastSurface(); }
    QColor primaryText() const { return m_colors->primaryText(); }
    QColor tonalPrimarySeed() const { return m_colors->tonalPrimarySeed(); }
    QColor primarySurface() const { return m_colors->primarySurface(); }
    QColor onPrimarySurface() const { return m_colors->onPrimarySurface(); }
    QColor accentText() const { return m_colors->accentText(); }
    QColor accentSurface() const { return m_colors->accentSurface(); }
    QColor onAccentSurface() const { return m_colors->onAccentSurface(); }
    QColor warmText() const { return m_colors->warmText(); }
    QColor warmSurface() const { return m_colors->warmSurface(); }
    QColor onWarmSurface() const { return m_colors->onWarmSurface(); }
    QColor pinkText() const { return m_colors->pinkText(); }
    QColor successText() const { return m_colors->successText(); }
    QColor successSurface() const { return m_colors->successSurface(); }
    QColor onSuccessSurface() const { return m_colors->onSuccessSurface(); }
    QColor warningText() const { return m_colors->warningText(); }
    QColor warningSurface() const { return m_colors->warningSurface(); }
    QColor onWarningSurface() const { return m_colors->onWarningSurface(); }
    QColor errorText() const { return m_colors->errorText(); }
    QColor errorSurface() const { return m_colors->errorSurface(); }
    QColor onErrorSurface() const { return m_colors->onErrorSurface(); }
    QColor infoText() const { return m_colors->infoText(); }
    QColor infoSurface() const { return m_colors->infoSurface(); }
    QColor onInfoSurface() const { return m_colors->onInfoSurface(); }
    QColor onlineText() const { return m_colors->onlineText(); }
    QColor idleText() const { return m_colors->idleText(); }
    QColor onPrimary() const { return m_colors->onPrimary(); }
    QColor onSecondary() const { return m_colors->onSecondary(); }
    QColor onError() const { return m_colors->onError(); }
    QColor onSuccess() const { return m_colors->onSuccess(); }
    QColor surfaceDisabledBg() const { return m_colors->surfaceDisabledBg(); }
    QColor surfaceDisabledFg() const { return m_colors->surfaceDisabledFg(); }
    QColor mediaOverlaySolid() const { return m_colors->mediaOverlaySolid(); }
    QColor mediaOverlayBg() const { return m_colors->mediaOverlayBg(); }
    QColor mediaOverlaySubtle() const { return m_colors->mediaOverlaySubtle(); }
    QColor mediaOverlayContrastBg() const { return m_colors->mediaOverlayContrastBg(); }
    QColor mediaOverlayFg() const { return m_colors->mediaOverlayFg(); }
    QColor mediaOverlayMuted() const { return m_colors->mediaOverlayMuted(); }
    QColor callStageBg() const { return m_colors->callStageBg(); }
    QColor dividerColor() const { return m_colors->dividerColor(); }
    QColor shadowTint() const { return m_colors->shadowTint(); }
    QColor modalBarrierColor() const { return m_colors->modalBarrierColor(); }
    QColor tooltipBg() const { return m_colors->tooltipBg(); }
    QColor tooltipText() const { return m_colors->tooltipText(); }
    QColor inputHoverBg() const { return m_colors->inputHoverBg(); }

    // Tinting alphas are optional: pass a negative number (or leave out) for the default.
    Q_INVOKABLE QColor tintedSurface(const QColor &accent, const QColor &background, double alpha = -1,
                                     double lightAlpha = -1, double darkAlpha = -1) const;
    Q_INVOKABLE QColor onTintedSurface(const QColor &accent, const QColor &background, double alpha = -1,
                                       double lightAlpha = -1, double darkAlpha = -1) const;
    Q_INVOKABLE QColor tintedHoverSurface(const QColor &accent, const QColor &background, double alpha = -1,
                                          double lightAlpha = -1, double darkAlpha = -1) const;
    Q_INVOKABLE QColor harmonizeColor(const QColor &accent) const { return m_colors->harmonizeColor(accent); }
    Q_INVOKABLE QColor hoverOn(const QColor &under) const { return m_colors->hoverOn(under); }
    Q_INVOKABLE QColor contextualNeutralBg(const QColor &under) const { return m_colors->contextualNeutralBg(under); }
    Q_INVOKABLE QColor contextualNeutralHoverBg(const QColor &under) const { return m_colors->contextualNeutralHoverBg(under); }
    Q_INVOKABLE QColor cardSurfaceOn(const QColor &under) const { return m_colors->cardSurfaceOn(under); }
    Q_INVOKABLE QColor cardHoverSurfaceOn(const QColor &under) const { return m_colors->cardHoverSurfaceOn(under); }
    Q_INVOKABLE QColor inputHoverOn(const QColor &under) const { return m_colors->inputHoverOn(under); }
    Q_INVOKABLE QColor inputFocusOn(const QColor &under) const { return m_colors->inputFocusOn(under); }
    Q_INVOKABLE QColor solidAccentFill(const QColor &accent) const { return m_colors->solidAccentFill(accent); }
    Q_INVOKABLE QColor readableOn(const QColor &foreground, const QColor &background) const;
    Q_INVOKABLE QColor foregroundOn(const QColor &background) const;
    Q_INVOKABLE QColor withAlpha(const QColor &color, double alpha) const;
    Q_INVOKABLE QColor mix(const QColor &a, const QColor &b, double t) const;
    // Lists of AppShadow values.
    Q_INVOKABLE QVariantList shadowLevel(int level) const;
    Q_INVOKABLE QVariantList segmentedShadow() const;

private:
    const AppColors *m_colors;
};
