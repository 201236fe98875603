#!/usr/bin/python3
"""Builds the program's icon font from the Material Icons font of Debian's
fonts-material-design-icons-iconfont package: five icons, moved to the private-use
code points that the pages draw, under a family name of their own.

Usage: make_iconfont.py SOURCE.ttf OUTPUT.ttf
"""
import sys

from fontTools import subset
from fontTools.ttLib import TTFont, newTable
from fontTools.ttLib.tables._c_m_a_p import CmapSubtable

FAMILY = "AmpIcons"

# Code point the program draws -> (Material icon, its code point in the source font).
ICONS = {
    0xE60E: ("volume_up", 0xE050),
    0xE54B: ("volume_off", 0xE04F),
    0xE614: ("save", 0xE161),
    0xE73C: ("folder_open", 0xE2C8),
    0xE67B: ("settings", 0xE8B8),
}
SPACE = 0x20


def subset_font(font, unicodes):
    options = subset.Options()
    options.layout_features = []        # the icon-name ligatures go: glyphs are reached by code point only
    options.drop_tables += ["GSUB", "GPOS", "GDEF"]
    options.name_IDs = []               # the name table is written anew below
    options.glyph_names = False         # the source names (uniE050, ...) would contradict the new cmap
    options.notdef_outline = True
    options.recalc_timestamp = False    # same input, same bytes
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=unicodes)
    subsetter.subset(font)


def write_cmap(font, mapping):
    cmap = newTable("cmap")
    cmap.tableVersion = 0
    cmap.tables = []
    for platform, encoding in ((0, 3), (3, 1)):
        table = CmapSubtable.newSubtable(4)
        table.platformID, table.platEncID, table.language = platform, encoding, 0
        table.cmap = dict(mapping)
        cmap.tables.append(table)
    font["cmap"] = cmap
    os2 = font["OS/2"]
    os2.usFirstCharIndex = min(mapping)
    os2.usLastCharIndex = max(mapping)
    os2.recalcUnicodeRanges(font)


def write_names(font, copyright_notice, version):
    names = font["name"]
    names.names = []
    for name_id, text in (
        (0, copyright_notice),
        (1, FAMILY),
        (2, "Regular"),
        (3, f"{FAMILY}-Regular;{version}"),
        (4, FAMILY),
        (5, version),
        (6, f"{FAMILY}-Regular"),
        (10, "Five Material Icons (volume_up, volume_off, save, folder_open, settings) "
             "moved to U+E60E, U+E54B, U+E614, U+E73C and U+E67B."),
        (13, "Licensed under the Apache License, Version 2.0. Modified: subset of Material Icons "
             "with its glyphs moved to other code points."),
        (14, "http://www.apache.org/licenses/LICENSE-2.0"),
    ):
        names.setName(text, name_id, 3, 1, 0x409)


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    font = TTFont(argv[1], recalcTimestamp=False)
    source_cmap = font.getBestCmap()
    missing = [name for name, code in ICONS.values() if code not in source_cmap]
    if missing:
        sys.exit(f"make_iconfont: {argv[1]} lacks the icons {', '.join(missing)}")
    glyphs = {target: source_cmap[code] for target, (_, code) in ICONS.items()}
    if SPACE in source_cmap:
        glyphs[SPACE] = source_cmap[SPACE]
    copyright_notice = font["name"].getDebugName(0) or "Copyright Google, Inc."
    version = font["name"].getDebugName(5) or "Version 1.0"

    subset_font(font, [code for _, code in ICONS.values()] + ([SPACE] if SPACE in glyphs else []))
    write_cmap(font, glyphs)
    write_names(font, copyright_notice, version)
    font.save(argv[2])


if __name__ == "__main__":
    main(sys.argv)
