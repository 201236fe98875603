#!/usr/bin/env python3
# Writes the Designer forms of the effect page, its echo and reverb sub-pages and the test
# page: effect.ui, mode_effect1.ui, mode_effect2.ui, testform.ui. Their rows of like
# widgets are laid out from the tables below. The generated .ui files are committed; run
# this again (python3 generate_effect_forms.py, in this folder) after changing a table.

import os
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
YAHEI = "微软雅黑"

# ---------------------------------------------------------------- XML helpers

def sub(parent, tag, **attrs):
    return ET.SubElement(parent, tag, {k.rstrip("_"): str(v) for k, v in attrs.items()})


def prop(widget, name, kind, value, **attrs):
    p = sub(widget, "property", name=name, **attrs)
    if kind == "string":
        s = sub(p, "string")
        s.text = value
    elif kind == "rect":
        r = sub(p, "rect")
        for key, v in zip(("x", "y", "width", "height"), value):
            sub(r, key).text = str(v)
    elif kind == "size":
        s = sub(p, "size")
        sub(s, "width").text = str(value[0])
        sub(s, "height").text = str(value[1])
    elif kind == "font":
        f = sub(p, "font")
        family, points = value
        sub(f, "family").text = family
        if points:
            sub(f, "pointsize").text = str(points)
    else:  # number, bool, enum, set
        sub(p, kind).text = str(value)
    return p


def widget(parent_item, cls, name):
    return sub(parent_item, "widget", class_=cls, name=name)


def layout(parent, cls, name, spacing=None, hspacing=None, vspacing=None, margins=None, **stretch):
    lay = sub(parent, "layout", class_=cls, name=name, **stretch)
    if spacing is not None:
        prop(lay, "spacing", "number", spacing)
    if hspacing is not None:
        prop(lay, "horizontalSpacing", "number", hspacing)
    if vspacing is not None:
        prop(lay, "verticalSpacing", "number", vspacing)
    if margins is not None:
        for side, m in zip(("leftMargin", "topMargin", "rightMargin", "bottomMargin"), margins):
            if m is not None:
                prop(lay, side, "number", m)
    return lay


def item(lay, row=None, column=None, rowspan=None, colspan=None):
    attrs = {}
    if row is not None:
        attrs["row"] = row
        attrs["column"] = column
    if rowspan:
        attrs["rowspan"] = rowspan
    if colspan:
        attrs["colspan"] = colspan
    return sub(lay, "item", **attrs)


def empty_widget(lay, name, row=None, column=None, minimum=None):
    w = widget(item(lay, row, column), "QWidget", name)
    if minimum is not None:
        prop(w, "minimumSize", "size", minimum)
    return w


def label(lay, name, text, points, style, align, row=None, column=None, rowspan=None):
    w = widget(item(lay, row, column, rowspan), "QLabel", name)
    prop(w, "font", "font", (YAHEI, points))
    if style is not None:
        prop(w, "styleSheet", "string", style)
    prop(w, "text", "string", text)
    if align:
        prop(w, "alignment", "set", align)
    return w


def slider(lay, name, maximum, style, row, column):
    w = widget(item(lay, row, column), "HSlider", name)
    prop(w, "styleSheet", "string", style)
    prop(w, "maximum", "number", maximum)
    prop(w, "singleStep", "number", 1)
    prop(w, "pageStep", "number", 1)
    prop(w, "value", "number", 0)
    prop(w, "orientation", "enum", "Qt::Horizontal")
    return w


def push_button(lay, name, text, row, column, style=None):
    w = widget(item(lay, row, column), "QPushButton", name)
    prop(w, "minimumSize", "size", (1, 0))
    prop(w, "font", "font", (YAHEI, None))
    if style is not None:
        prop(w, "styleSheet", "string", style)
    prop(w, "text", "string", text)
    return w


def form(cls, size, title="Form"):
    ui = ET.Element("ui", version="4.0")
    sub(ui, "class").text = cls
    root = sub(ui, "widget", class_="QWidget", name=cls)
    prop(root, "geometry", "rect", (0, 0) + size)
    prop(root, "windowTitle", "string", title)
    return ui, root


def finish(ui, path, custom=(), tabstops=()):
    if custom:
        cws = sub(ui, "customwidgets")
        for cls, base, header in custom:
            cw = sub(cws, "customwidget")
            sub(cw, "class").text = cls
            sub(cw, "extends").text = base
            sub(cw, "header").text = header
    if tabstops:
        ts = sub(ui, "tabstops")
        for name in tabstops:
            sub(ts, "tabstop").text = name
    sub(ui, "resources")
    sub(ui, "connections")
    ET.indent(ui, space=" ")
    with open(os.path.join(HERE, path), "wb") as f:
        f.write(b'<?xml version="1.0" encoding="UTF-8"?>\n')
        f.write(ET.tostring(ui, encoding="utf-8"))
        f.write(b"\n")


HSLIDER = ("HSlider", "QSlider", "hslider.h")
MYLINEEDIT = ("MyLineEdit", "QLineEdit", "mylineedit.h")

# ---------------------------------------------------------------- effect page

EFFECT_SLIDER_STYLE = """QSlider::groove:horizontal {
height: 13px;
border-radius: 20px;
}
QSlider::sub-page:horizontal {
background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #5DCCFF, stop:1 #1874CD);
border-radius: 6px;
}
QSlider::add-page:horizontal {
background: #cbcbcb;
border: 1px solid #75bdff;
border-radius: 6px;
}
QSlider::add-page:horizontal:hover {
border: 2px solid #2878f9;
}
QSlider::handle:horizontal {
width: 19px;
margin: -3px 0px;
border-radius: 9px;
background: qradialgradient(spread:pad, cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5, stop:0.55 #459BED, stop:0.75 #E6E6E6);
}
QSlider::handle:horizontal:hover, QSlider::handle:horizontal:focus {
background: qradialgradient(spread:pad, cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5, stop:0.55 #2878f9, stop:0.75 #E6E6E6);
}"""

EFFECT_EDIT_STYLE = """QLineEdit {
background-color: rgb(64, 64, 64);
border: 1px solid rgb(117,189,255);
border-radius: 3px;
color: rgb(175, 175, 175);
}
QLineEdit:hover, QLineEdit:focus {
border: 1px solid #5096FF;
color: rgb(230, 230, 230);
}
QLineEdit:disabled {
color: rgb(155, 155, 155);
border: 1px solid rgb(255,140,0);
}"""

MODE_BUTTON_STYLE = """QPushButton {
border: 1px solid #0097FB;
border-radius: 3px;
background-color: qconicalgradient(cx:0.5, cy:0.5, angle:180, stop:0.49999 rgb(69,155,237), stop:0.50001 rgb(99,184,255));
color: #1E1E1E;
}
QPushButton:hover {
background-color: qconicalgradient(cx:0.2, cy:0.2, angle:180, stop:0.49999 rgb(69,175,237), stop:0.50001 rgb(99,164,255));
color: #141414;
}
QPushButton:pressed {
background-color: rgb(0,191,255);
}"""

CAPTION_STYLE = "color:#D0D0D0;"

# row: caption object, text, slider, box, box text, slider maximum, row grid, the empty widgets
EFFECT_ROWS = [
    ("label_2", "混响低切：", "horizontalSlider_1", "lineEdit_1", "20Hz", 472, "gridLayout_6", "widget_4", "widget_5"),
    ("label_3", "混响高切：", "horizontalSlider_2", "lineEdit_2", "4KHz", 1400, "gridLayout_5", "widget_6", "widget_7"),
    ("label_4", "回声低切：", "horizontalSlider_3", "lineEdit_3", "20Hz", 472, "gridLayout_4", "widget_12", "widget_13"),
    ("label_5", "回声高切：", "horizontalSlider_4", "lineEdit_4", "4KHz", 1400, "gridLayout_10", "widget_11", "widget_10"),
]


def effect_form():
    ui, root = form("Effect", (885, 190))
    grid2 = layout(root, "QGridLayout", "gridLayout_2", margins=(0, 0, 0, 0))
    grid = layout(item(grid2, 0, 0), "QGridLayout", "gridLayout", hspacing=12, vspacing=0,
                  margins=(4, 4, 4, 4), columnstretch="2,3")

    left = layout(item(grid, 0, 0), "QGridLayout", "gridLayout_3", rowstretch="1,1,1,1")
    for r, (cap, text, sl, box, box_text, maximum, row_grid, above, below) in enumerate(EFFECT_ROWS):
        g = layout(item(left, r, 0), "QGridLayout", row_grid, hspacing=6, vspacing=0,
                   rowstretch="1,5,1", columnstretch="4,9,3")
        style = "\n" + CAPTION_STYLE + "\n" if cap == "label_4" else CAPTION_STYLE
        label(g, cap, text, 10, style, "Qt::AlignCenter", 0, 0, rowspan=3)
        empty_widget(g, above, 0, 1)
        slider(g, sl, maximum, EFFECT_SLIDER_STYLE, 1, 1)
        empty_widget(g, below, 2, 1)
        e = widget(item(g, 0, 2, rowspan=3), "MyLineEdit", box)
        prop(e, "font", "font", (YAHEI, 9))
        prop(e, "styleSheet", "string", EFFECT_EDIT_STYLE)
        prop(e, "text", "string", box_text)
        prop(e, "alignment", "set", "Qt::AlignCenter")

    mode = widget(item(grid, 0, 1), "QWidget", "widget_mode")
    prop(mode, "styleSheet", "string", "#widget_mode{\nborder-radius:3px;\nborder: 1px solid #646464;\n}")
    g7 = layout(mode, "QGridLayout", "gridLayout_7", margins=(5, 1, 2, 2), rowstretch="1,5")
    g8 = layout(item(g7, 0, 0), "QGridLayout", "gridLayout_8", hspacing=3, vspacing=0,
                columnstretch="5,4,4,7")
    label(g8, "label", "效果模式：", 10, CAPTION_STYLE, "Qt::AlignCenter", 0, 0)
    push_button(g8, "pushButton_Echo_Echo", "Echo + Echo", 0, 1, MODE_BUTTON_STYLE)
    push_button(g8, "pushButton_Echo_Rev", "Echo + Rev", 0, 2, MODE_BUTTON_STYLE)
    empty_widget(g8, "widget_2", 0, 3)
    g9 = layout(item(g7, 1, 0), "QGridLayout", "gridLayout_9")
    empty_widget(g9, "widget", 0, 0)

    tabs = [r[2] for r in EFFECT_ROWS] + [r[3] for r in EFFECT_ROWS] + ["pushButton_Echo_Echo", "pushButton_Echo_Rev"]
    finish(ui, "effect.ui", (HSLIDER, MYLINEEDIT), tabs)


# ---------------------------------------------------------------- effect sub-pages

SCROLL_STYLE = """QScrollBar:vertical {
width: 13px;
background: transparent;
margin: 0px;
}
QScrollBar::handle:vertical {
background: rgba(0,0,0,25%);
border-radius: 6px;
min-height: 20px;
}
QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical {
height: 0px;
}
QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical {
background: rgba(0,0,0,10%);
border-radius: 4px;
}"""

SUBPAGE_SLIDER_STYLE = """QSlider::groove:horizontal {
height: 9px;
border-radius: 5px;
}
QSlider::sub-page:horizontal {
background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #5DCCFF, stop:1 #1874CD);
border-radius: 4px;
}
QSlider::add-page:horizontal {
background: #cbcbcb;
border-radius: 4px;
}
QSlider::add-page:horizontal:disabled {
background: rgb(100,100,100);
}
QSlider::handle:horizontal {
width: 15px;
margin: -3px 0px;
border-radius: 7px;
background: qradialgradient(spread:pad, cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5, stop:0.55 #45ADED, stop:0.75 #E6E6E6);
}
QSlider::handle:horizontal:hover, QSlider::handle:horizontal:focus {
background: qradialgradient(spread:pad, cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5, stop:0.55 #2878f9, stop:0.75 #E6E6E6);
}"""

# (caption, slider maximum) per parameter index; the cell grids of the index, in index order
ECHO_PARAMS = [("Echo-A Rep", 15), ("Echo-A Dly", 15), ("Echo-A Vol", 80), ("Echo-B Vol", 80),
               ("Echo-B H_Cut", 100), ("Echo-B L/R", 127), ("Echo-B Rep", 100), ("Echo-B Dly", 127)]
ECHO_CELLS = ["gridLayout_3", "gridLayout_5", "gridLayout_6", "gridLayout_9",
              "gridLayout_4", "gridLayout_7", "gridLayout_8", "gridLayout_2"]
REVERB_PARAMS = [("Echo Rep", 15), ("Echo Dly", 15), ("Echo Vol", 80), ("REV Vol", 80), ("REV 1 Time", 60),
                 ("REV 2 Time", 60), ("REV 3 Time", 60), ("REV Dly", 40), ("REV H_Cut1", 100), ("REV H_Cut2", 100)]
REVERB_CELLS = ["gridLayout_3", "gridLayout_5", "gridLayout_6", "gridLayout_9", "gridLayout_10",
                "gridLayout_4", "gridLayout_7", "gridLayout_8", "gridLayout_2", "gridLayout_11"]


def subpage_form(cls, root_layout, root_class, contents_y, params, cells, path):
    ui, root = form(cls, (510, 164))
    outer = layout(root, root_class, root_layout, spacing=0, margins=(0, 0, 0, 0))
    scroll = widget(item(outer), "QScrollArea", "scrollArea")
    prop(scroll, "styleSheet", "string", SCROLL_STYLE)
    prop(scroll, "frameShape", "enum", "QFrame::NoFrame")
    prop(scroll, "verticalScrollBarPolicy", "enum", "Qt::ScrollBarAlwaysOn")
    prop(scroll, "widgetResizable", "bool", "true")
    contents = sub(scroll, "widget", class_="QWidget", name="scrollAreaWidgetContents")
    prop(contents, "geometry", "rect", (0, contents_y, 496, 163))
    prop(contents, "styleSheet", "string", "#scrollAreaWidgetContents\n{\n\tbackground-color: rgb(70,70,70);\n}")
    vbox = layout(contents, "QVBoxLayout", "verticalLayout", spacing=0, margins=(0, 0, 0, 0))
    grid = layout(item(vbox), "QGridLayout", "gridLayout", margins=(None, None, 0, 0))

    rows = len(params) // 2
    for i, (caption, maximum) in enumerate(params):
        cell = layout(item(grid, i % rows, i // rows), "QGridLayout", cells[i], spacing=0,
                      margins=(0, None, 0, None), columnstretch="1,7,2")
        head = layout(item(cell, 0, 1), "QHBoxLayout", "horizontalLayout_%d" % (i + 3), spacing=0, stretch="5,3")
        label(head, "label_%d" % (111 + i), caption, 9, CAPTION_STYLE, None)
        label(head, "label_%d" % (i + 1), "0", 9, CAPTION_STYLE, "Qt::AlignRight|Qt::AlignTrailing|Qt::AlignVCenter")
        empty_widget(cell, "widget_%d" % (3 + 2 * i), 1, 0)
        slider(cell, "horizontalSlider_%d" % (i + 1), maximum, SUBPAGE_SLIDER_STYLE, 1, 1)
        empty_widget(cell, "widget_%d" % (4 + 2 * i), 1, 2)

    tabs = ["horizontalSlider_%d" % (i + 1) for i in range(len(params))] + ["scrollArea"]
    finish(ui, path, (HSLIDER,), tabs)


# ---------------------------------------------------------------- test page

TEST_INPUTS = [("pushButton_5", "AUTO"), ("pushButton", "BGM"), ("pushButton_6", "AUX"), ("pushButton_7", "")]
TEST_MODES = [("pushButton_10", "Music1"), ("pushButton_9", "Music2"), ("pushButton_8", "Music3"),
              ("pushButton_4", "Music4"), ("pushButton_2", "Music5"), ("pushButton_3", "Music6"),
              ("pushButton_12", "Music7"), ("pushButton_11", "Music8")]


def test_form():
    ui, root = form("TestForm", (820, 190))
    grid2 = layout(root, "QGridLayout", "gridLayout_2")
    grid = layout(item(grid2, 0, 0), "QGridLayout", "gridLayout", columnstretch="2,3")

    left = layout(item(grid, 0, 0), "QGridLayout", "gridLayout_3", rowstretch="1,1")
    inputs = layout(item(left, 0, 0), "QGridLayout", "gridLayout_4", rowstretch="1,4,1",
                    columnstretch="1,1,1,1,1,1")
    empty_widget(inputs, "widget_2", 0, 1)
    label(inputs, "label_4", "音乐输入：", None, None, None, 1, 0)
    for c, (name, text) in enumerate(TEST_INPUTS, start=1):
        push_button(inputs, name, text, 1, c)
    empty_widget(inputs, "widget_3", 1, 5, minimum=(0, 0))
    empty_widget(inputs, "widget", 2, 1)
    g10 = layout(item(left, 1, 0), "QGridLayout", "gridLayout_10")
    empty_widget(g10, "widget_4", 0, 0)

    right = layout(item(grid, 0, 1), "QGridLayout", "gridLayout_7", rowstretch="1,4")
    modes = layout(item(right, 0, 0), "QGridLayout", "gridLayout_8", rowstretch="1,5,1",
                   columnstretch="6,5,5,5,5,5,5,5,5")
    empty_widget(modes, "widget_9", 0, 4)
    label(modes, "label", "音乐模式：", None, None, None, 1, 0)
    for c, (name, text) in enumerate(TEST_MODES, start=1):
        push_button(modes, name, text, 1, c)
    empty_widget(modes, "widget_8", 2, 4)
    g9 = layout(item(right, 1, 0), "QGridLayout", "gridLayout_9")
    empty_widget(g9, "widget_5", 0, 0)
    finish(ui, "testform.ui")


if __name__ == "__main__":
    effect_form()
    subpage_form("mode_effect1", "verticalLayout_2", "QVBoxLayout", 0, ECHO_PARAMS, ECHO_CELLS, "mode_effect1.ui")
    subpage_form("mode_effect2", "horizontalLayout", "QHBoxLayout", -42, REVERB_PARAMS, REVERB_CELLS, "mode_effect2.ui")
    test_form()
