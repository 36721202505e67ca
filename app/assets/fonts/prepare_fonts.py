#!/usr/bin/python3
"""Rebuilds the committed font files from their npm packages (run by hand, never by the build).

Usage: prepare_fonts.py PACKAGES_DIR
PACKAGES_DIR holds the unpacked npm packages (each as <name>/package/...), e.g. after
  npm pack @phosphor-icons/web @expo-google-fonts/inter @expo-google-fonts/comfortaa ...
Needs fontTools (Debian: python3-fonttools; python3-brotli for WOFF2 input).

The icon fonts are renamed to the family names the code asks for ("PhosphorBold", ...), so Qt
registers them under exactly those names. Name fonts keep their own family names (the code maps
"NameFont..." onto them when it loads one); those without a Reserved Font Name are cut to Latin and
Cyrillic and lose their hinting (they are display faces) to keep the repository small, the others
are kept exactly as published, as their licence asks. Inter stays as published.
"""
import glob
import os
import sys

from fontTools import subset
from fontTools.merge import Merger
from fontTools.ttLib import TTFont

HERE = os.path.dirname(os.path.abspath(__file__))

PHOSPHOR = [  # family, source file below @phosphor-icons/web/package/src
    ("PhosphorThin", "thin/Phosphor-Thin.ttf"),
    ("PhosphorLight", "light/Phosphor-Light.ttf"),
    ("PhosphorRegular", "regular/Phosphor.ttf"),
    ("PhosphorBold", "bold/Phosphor-Bold.ttf"),
    ("PhosphorFill", "fill/Phosphor-Fill.ttf"),
    ("PhosphorDuotone", "duotone/Phosphor-Duotone.ttf"),
]

INTER = ["400Regular", "500Medium", "600SemiBold", "700Bold"]

# family, package, file stem (or a list of files to merge), style name
NAME_FONTS = [
    ("NameFontComfortaa", "expo-google-fonts-comfortaa", "Comfortaa_700Bold", "Bold"),
    ("NameFontUnbounded", "expo-google-fonts-unbounded", "Unbounded_700Bold", "Bold"),
    ("NameFontPacifico", "expo-google-fonts-pacifico", "Pacifico_400Regular", "Regular"),
    ("NameFontCaveat", "expo-google-fonts-caveat", "Caveat_700Bold", "Bold"),
    ("NameFontPlayfair", "expo-google-fonts-playfair-display", "PlayfairDisplay_700Bold_Italic", "Bold Italic"),
    ("NameFontRussoOne", "expo-google-fonts-russo-one", "RussoOne_400Regular", "Regular"),
    ("NameFontJetBrainsMono", "expo-google-fonts-jetbrains-mono", "JetBrainsMono_700Bold", "Bold"),
    ("NameFontLobster", "expo-google-fonts-lobster", "Lobster_400Regular", "Regular"),
    ("NameFontBalsamiqSans", "expo-google-fonts-balsamiq-sans", "BalsamiqSans_700Bold", "Bold"),
    ("NameFontPressStart", "expo-google-fonts-press-start-2p", "PressStart2P_400Regular", "Regular"),
    ("NameFontKellySlab", "fontsource-kelly-slab", "kelly-slab-all-400-normal.woff", "Regular"),
    ("NameFontRubikBubbles", "fontsource-rubik-bubbles", "rubik-bubbles-all-400-normal.woff", "Regular"),
    ("NameFontRubikGlitch", "expo-google-fonts-rubik-glitch", "RubikGlitch_400Regular", "Regular"),
    ("NameFontRubikWetPaint", "expo-google-fonts-rubik-wet-paint", "RubikWetPaint_400Regular", "Regular"),
    ("NameFontRubikVinyl", "expo-google-fonts-rubik-vinyl", "RubikVinyl_400Regular", "Regular"),
    ("NameFontRubikMonoOne", "expo-google-fonts-rubik-mono-one", "RubikMonoOne_400Regular", "Regular"),
    ("NameFontGreatVibes", "expo-google-fonts-great-vibes", "GreatVibes_400Regular", "Regular"),
    ("NameFontMarckScript", "expo-google-fonts-marck-script", "MarckScript_400Regular", "Regular"),
    ("NameFontBadScript", "expo-google-fonts-bad-script", "BadScript_400Regular", "Regular"),
    ("NameFontAmaticSC", "expo-google-fonts-amatic-sc", "AmaticSC_700Bold", "Bold"),
    ("NameFontPangolin", "expo-google-fonts-pangolin", "Pangolin_400Regular", "Regular"),
    ("NameFontStalinistOne", "expo-google-fonts-stalinist-one", "StalinistOne_400Regular", "Regular"),
    ("NameFontSeymourOne", "fontsource-seymour-one",
     ["seymour-one-latin-400-normal.woff", "seymour-one-latin-ext-400-normal.woff",
      "seymour-one-cyrillic-400-normal.woff"], "Regular"),
    ("NameFontProstoOne", "expo-google-fonts-prosto-one", "ProstoOne_400Regular", "Regular"),
    # No published package carries Underdog; Special Elite (Apache-2.0) stands in for it.
    ("NameFontUnderdog", "expo-google-fonts-special-elite", "SpecialElite_400Regular", "Regular"),
    ("NameFontOrelegaOne", "expo-google-fonts-orelega-one", "OrelegaOne_400Regular", "Regular"),
    ("NameFontYesevaOne", "expo-google-fonts-yeseva-one", "YesevaOne_400Regular", "Regular"),
    ("NameFontPhilosopher", "expo-google-fonts-philosopher", "Philosopher_700Bold", "Bold"),
    ("NameFontPoiretOne", "expo-google-fonts-poiret-one", "PoiretOne_400Regular", "Regular"),
]

# Latin (with the modifier letters Uzbek uses), Cyrillic, punctuation and currency signs.
NAME_FONT_UNICODES = "U+0020-024F,U+02B0-02FF,U+0300-036F,U+0400-052F,U+2000-206F,U+20A0-20CF,U+2116,U+2122"


def package_dir(packages, prefix):
    found = sorted(glob.glob(os.path.join(packages, prefix + "-*", "package")))
    if not found:
        sys.exit("missing package " + prefix)
    return found[-1]


def find_file(root, name):
    hits = glob.glob(os.path.join(root, "**", name), recursive=True)
    if not hits:
        sys.exit("missing " + name + " in " + root)
    return hits[0]


def rename(font, family, style):
    name = font["name"]
    for rec_id in (16, 17, 21, 22):  # typographic names would override the family
        name.removeNames(nameID=rec_id)
    full = family if style == "Regular" else family + " " + style
    for rec_id, text in ((1, family), (2, style), (3, family + "-" + style.replace(" ", "")),
                         (4, full), (6, family + "-" + style.replace(" ", ""))):
        name.removeNames(nameID=rec_id)
        name.setName(text, rec_id, 3, 1, 0x409)
        name.setName(text, rec_id, 1, 0, 0)
    if "CFF " in font:
        font["CFF "].cff.fontNames = [family + "-" + style.replace(" ", "")]


def load_name_font(src, files):
    if isinstance(files, list):
        paths = [find_file(src, f) for f in files]
        fonts = [TTFont(p) for p in paths]
        tmp = []
        for i, f in enumerate(fonts):  # the merger wants plain sfnt files
            f.flavor = None
            out = "/tmp/_merge_%d.ttf" % i
            f.save(out)
            tmp.append(out)
        return Merger().merge(tmp)
    path = find_file(src, files if "." in files else files + ".ttf")
    font = TTFont(path)
    font.flavor = None
    return font


def main():
    packages = sys.argv[1]
    out_icons = os.path.join(HERE, "phosphor")
    out_inter = os.path.join(HERE, "inter")
    out_names = os.path.join(HERE, "names")
    for d in (out_icons, out_inter, out_names):
        os.makedirs(d, exist_ok=True)

    src = os.path.join(package_dir(packages, "phosphor-icons-web"), "src")
    for family, rel in PHOSPHOR:
        font = TTFont(os.path.join(src, rel))
        rename(font, family, "Regular")
        font.save(os.path.join(out_icons, family + ".ttf"))

    src = package_dir(packages, "expo-google-fonts-inter")
    for stem in INTER:
        font = TTFont(find_file(src, "Inter_" + stem + ".ttf"))
        font.save(os.path.join(out_inter, "Inter-" + stem[3:] + ".ttf"))

    options = subset.Options()
    options.hinting = False
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    unicodes = subset.parse_unicodes(NAME_FONT_UNICODES)
    for family, package, files, style in NAME_FONTS:
        font = load_name_font(package_dir(packages, package), files)
        if "Reserved Font Name" not in (font["name"].getDebugName(0) or ""):
            sub = subset.Subsetter(options)
            sub.populate(unicodes=unicodes)
            sub.subset(font)
        print(family, "<-", font["name"].getDebugName(1))
        font.save(os.path.join(out_names, family + ".ttf"))
        print(family, os.path.getsize(os.path.join(out_names, family + ".ttf")))


if __name__ == "__main__":
    main()
