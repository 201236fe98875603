#!/usr/bin/python3
"""Writes the Designer forms of the pages that are built of rows of like widgets: the
parametric EQ table (form1.ui), the four channel pages (music.ui, microphone.ui,
centreout.ui, subwooferout.ui), the effect page with its echo and reverb sub-pages
(effect.ui, mode_effect1.ui, mode_effect2.ui) and the test page (testform.ui).

Usage: make_forms.py [FOLDER]
FOLDER defaults to src/pages. The forms are committed there; after a change here run this
again. tst_generatedforms checks that the committed forms are what this script writes.
"""
import os
import sys
import xml.etree.ElementTree as ET

YAHEI = "微软雅黑"
CENTRE = "Qt::AlignCenter"
HSLIDER = ("HSlider", "QSlider", "hslider.h")
DSLIDER = ("DSlider", "QSlider", "dslider.h")
MYLINEEDIT = ("MyLineEdit", "QLineEdit", "mylineedit.h")
SWITCHBUTTON = ("SwitchButton", "QWidget", "switchbutton.h")


# ---------------------------------------------------------------- elements

def flatten(children):
    for child in children:
        if child is None:
            continue
        if isinstance(child, (list, tuple)):
            yield from flatten(child)
        else:
            yield child


def el(tag, *children, text=None, **attrs):
    """An element with its children in order; attributes named with a trailing _ (class_)
    lose it, and attributes given as None are left out."""
    e = ET.Element(tag, {k.rstrip("_"): str(v) for k, v in attrs.items() if v is not None})
    if text is not None:
        e.text = str(text)
    e.extend(flatten(children))
    return e


class Translated(str):
    """A style sheet that the form keeps as a translatable text; the others are marked notr."""


def string(text, notr=False):
    return el("string", text=text or None, notr="true" if notr else None)


def prop(name, value):
    return el("property", value, name=name)


def number(name, n):
    return prop(name, el("number", text=n))


def enum(name, value):
    return prop(name, el("enum", text=value))


def size(name, width, height):
    return prop(name, el("size", el("width", text=width), el("height", text=height)))


def geometry(x, y, width, height):
    return prop("geometry", el("rect", el("x", text=x), el("y", text=y), el("width", text=width),
                               el("height", text=height)))


def font(points=None, weight=None, bold=None):
    return prop("font", el("font", el("family", text=YAHEI),
                           el("pointsize", text=points) if points else None,
                           el("weight", text=weight) if weight is not None else None,
                           el("bold", text="true" if bold else "false") if bold is not None else None))


def style(sheet):
    return prop("styleSheet", string(sheet, notr=not isinstance(sheet, Translated)))


def text(caption):
    return prop("text", string(caption))


def alignment(value):
    return prop("alignment", el("set", text=value))


def spacing(n, which="spacing"):
    return number(which, n)


def margins(left, top, right, bottom):
    sides = zip(("leftMargin", "topMargin", "rightMargin", "bottomMargin"), (left, top, right, bottom))
    return [number(side, m) for side, m in sides if m is not None]


def widget(cls, name, *children):
    return el("widget", *children, class_=cls, name=name)


def layout(cls, name, *children, **stretch):
    return el("layout", *children, class_=cls, name=name, **stretch)


def item(content, row=None, column=None, rowspan=None, colspan=None, align=None):
    return el("item", content, row=row, column=None if row is None else column, rowspan=rowspan,
              colspan=colspan, alignment=align)


def form(cls, width, height, *children, custom=(), tabstops=()):
    """The form with its top widget cls; children follow the top widget's geometry."""
    return el("ui",
              el("class", text=cls),
              widget("QWidget", cls, geometry(0, 0, width, height), *children),
              el("customwidgets", [el("customwidget", el("class", text=c), el("extends", text=base),
                                      el("header", text=header)) for c, base, header in custom])
              if custom else None,
              el("tabstops", [el("tabstop", text=name) for name in tabstops]) if tabstops else None,
              el("resources"),
              el("connections"),
              version="4.0")


def window_title():
    return prop("windowTitle", string("Form"))


def write(folder, name, ui):
    ET.indent(ui, space=" ")
    with open(os.path.join(folder, name), "wb") as f:
        f.write(b'<?xml version="1.0" encoding="UTF-8"?>\n')
        f.write(ET.tostring(ui, encoding="utf-8"))
        f.write(b"\n")


# ---------------------------------------------------------------- widgets of several forms

def label(name, caption, points=None, sheet=None, align=None):
    return widget("QLabel", name, font(points), style(sheet) if sheet is not None else None, text(caption),
                  alignment(align) if align else None)


def slider(name, sheet, maximum, minimum=None, single_step=None):
    return widget("HSlider", name, style(sheet),
                  number("minimum", minimum) if minimum is not None else None,
                  number("maximum", maximum),
                  number("singleStep", single_step) if single_step is not None else None,
                  number("pageStep", 1), number("value", 0), enum("orientation", "Qt::Horizontal"))


def value_box(name, caption, sheet, points=None):
    return widget("MyLineEdit", name, font(points), style(sheet), text(caption), alignment(CENTRE))


def push_button(name, caption, sheet=None, button_font=None, minimum=None):
    return widget("QPushButton", name, size("minimumSize", *minimum) if minimum else None,
                  button_font if button_font is not None else font(),
                  style(sheet) if sheet is not None else None, text(caption))


def empty(name, minimum=None):
    return widget("QWidget", name, size("minimumSize", *minimum) if minimum else None)


def row_of(cls, name, widgets, stretch=None, row_spacing=None):
    """A box layout of widgets (or layouts) side by side or one above the other."""
    return layout(cls, name, spacing(row_spacing) if row_spacing is not None else None,
                  [item(w) for w in widgets], stretch=stretch)


# ---------------------------------------------------------------- parametric EQ table

BANDS = 31
BAND_ROWS = ("lineEdit_Freq_{}", "lineEdit_QValue_{}", "lineEdit_Gain_{}")
CAPTION = "color:#D0D0D0;"


def table_caption(name, caption, points=None, normal_weight=False, sheet=CAPTION, align=True):
    weight = {"weight": 50, "bold": False} if normal_weight else {}
    return widget("QLabel", name, font(points, **weight), style(sheet),
                  alignment("Qt::AlignLeading|Qt::AlignLeft|Qt::AlignVCenter") if align else None,
                  text(caption))


def band_number(n):
    return widget("QLabel", f"label{n}", size("minimumSize", 0, 17), font(10), style(CAPTION), text(str(n)),
                  alignment(CENTRE))


def band_box(name):
    return widget("MyLineEdit", name,
                  prop("sizePolicy", el("sizepolicy", el("horstretch", text=0), el("verstretch", text=0),
                                        hsizetype="Preferred", vsizetype="Preferred")),
                  size("minimumSize", 0, 0), font(8), alignment(CENTRE))


def gain_slider(n):
    slider = widget("DSlider", f"Slider__Gain_{n}",
                    number("minimum", 0), number("maximum", 120), number("singleStep", 1), number("pageStep", 1),
                    number("value", 60), number("sliderPosition", 60), enum("orientation", "Qt::Vertical"),
                    enum("tickPosition", "QSlider::TicksBothSides"))
    # Centred in its cell: a slider's fixed width would otherwise cap the whole column, and
    # the value boxes above it, at the slider's width.
    return layout("QGridLayout", f"gridLayout_{n + 1}", item(slider, 0, 0, align="Qt::AlignHCenter"))


def table_grid():
    cells = [
        item(table_caption("label", "标号", 9, True), 0, 0),
        item(table_caption("label_2", "频率：", 9, True), 1, 0),
        item(table_caption("label_3", "Q值：", 9, True), 2, 0),
        item(table_caption("label_4", "增益：", 9, True), 3, 0),
        item(table_caption("label_5", "不变：", sheet="color: rgb(70,70,70);", align=False), 5, 0),
        item(empty("widget"), 4, 2),
        item(empty("widget_2"), 6, 2),
    ]
    for n in range(1, BANDS + 1):
        cells.append(item(band_number(n), 0, n))
        for row, pattern in enumerate(BAND_ROWS, start=1):
            cells.append(item(band_box(pattern.format(n)), row, n))
        cells.append(item(gain_slider(n), 5, n))
    return layout("QGridLayout", "gridLayout", margins(0, 0, 0, 0), spacing(20, "horizontalSpacing"),
                  spacing(4, "verticalSpacing"), cells,
                  rowstretch="1,1,1,1,0,5,0", columnstretch=",".join(["1"] + ["3"] * BANDS))


def eq_table():
    order = [p.format(n) for p in BAND_ROWS for n in range(1, BANDS + 1)]
    order += [f"Slider__Gain_{n}" for n in range(1, BANDS + 1)]
    return form("Form1", 2580, 251,
                size("minimumSize", 0, 0), window_title(), style(""),
                layout("QVBoxLayout", "verticalLayout", spacing(0), margins(0, 0, 0, 0), item(table_grid())),
                custom=(MYLINEEDIT, DSLIDER), tabstops=order)


# ---------------------------------------------------------------- channel pages

CHANNEL_SLIDER = """QSlider::groove:horizontal {
height: 13px;
border-radius: 20px;
left: 3px;
right: 3px;
}
QSlider::sub-page:horizontal {
background: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 #5DCCFF, stop:1 #1874CD);
border-radius: 3px;
}
QSlider::add-page:horizontal {
background: #cbcbcb;
border: 1px solid #75bdff;
border-radius: 3px;
}
QSlider::add-page:horizontal:hover {
border: 2px solid #2878f9;
}
QSlider::handle:horizontal {
width: 19px;
margin-top: -3px;
margin-bottom: -3px;
border-radius: 9px;
background: qradialgradient(spread:pad, cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5, stop:0.6 #459BED, stop:0.8 rgba(230,230,230,255));
}
QSlider::handle:horizontal:hover, QSlider::handle:horizontal:focus {
background: qradialgradient(spread:pad, cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5, stop:0.6 #2878f9, stop:0.8 rgba(200,200,200,255));
}
QSlider::sub-page:horizontal:disabled {
background: #00009C;
}
QSlider::add-page:horizontal:disabled {
background: #eee;
}
QSlider::handle:horizontal:disabled {
background: #eee;
border: 1px solid #aaa;
border-radius: 4px;
}"""

CHANNEL_BOX = """QLineEdit {
background-color: rgb(64,64,64);
border: 1px solid rgb(117,189,255);
border-radius: 3px;
color: rgb(175,175,175);
}
QLineEdit:hover, QLineEdit:focus {
border: 1px solid #5096FF;
color: rgb(230,230,230);
}
QLineEdit:disabled {
color: rgb(155,155,155);
border: 1px solid rgb(255,140,0);
}"""


def channel_button_style(pressed):
    return """QPushButton {
border: 1px solid #0097FB;
background-color: qconicalgradient(cx:0.5, cy:0.5, angle:180, stop:0.49999 rgba(69,155,237,255), stop:0.50001 rgba(99,184,255,255));
border-radius: 3px;
color: #1E1E1E;
}
QPushButton:hover {
background-color: qconicalgradient(cx:0.5, cy:0.5, angle:180, stop:0.49999 rgba(99,180,247,255), stop:0.50001 rgba(139,204,255,255));
}
QPushButton:pressed {
background-color: %s;
}""" % pressed


CHOICE_PRESSED = "rgb(0,191,255)"
CHANNEL_MODE = "#widget_mode{\nborder-radius:0px;\nborder: 0px solid #646464;\n}"


def channel_label(name, caption, points=10):
    return label(name, caption, points, CAPTION, CENTRE)


def channel_button(name, caption, pressed=CHOICE_PRESSED, button_font=None):
    return push_button(name, caption, channel_button_style(pressed), button_font)


def hbox(name, widgets, stretch=None, row_spacing=None):
    return row_of("QHBoxLayout", name, widgets, stretch, row_spacing)


def grid(name, items, rowstretch=None, colstretch=None):
    return layout("QGridLayout", name, items, rowstretch=rowstretch, columnstretch=colstretch)


def value_row(name, caption, slider_name, lo, hi, box_name, box_text, label_name, points=10):
    return hbox(name, [channel_label(label_name, caption, points), slider(slider_name, CHANNEL_SLIDER, hi, lo),
                       value_box(box_name, box_text, CHANNEL_BOX)], "4,7,2")


def switch_cell():
    return hbox("horizontalLayout_switch", [widget("SwitchButton", "widget_ONOFF"), empty("widget_2")], "2,5")


def mode_widget(inner_layout):
    return widget("QWidget", "widget_mode", style(CHANNEL_MODE), inner_layout)


def spacer(name, orientation):
    return el("spacer", enum("orientation", orientation), size("sizeHint", 20, 20), name=name)


def channel_form(cls, page_layout, tabstops):
    return form(cls, 885, 190, window_title(), page_layout, custom=(HSLIDER, MYLINEEDIT, SWITCHBUTTON),
                tabstops=tabstops)


def music():
    limit = hbox("horizontalLayout_limit", [channel_label("label_2", "Music Out Limit:"),
                                            slider("horizontalSlider", CHANNEL_SLIDER, 6, 0),
                                            value_box("lineEdit", "OFF", CHANNEL_BOX)], "4,7,2")
    key_pressed = "rgb(250,140,0)"
    keys = hbox("horizontalLayout_keys", [
        channel_button("pushButton_Failing_Tone", "b1", key_pressed),
        channel_button("pushButton_Normal_Tone", "♮", key_pressed, font(15, 75, True)),
        channel_button("pushButton_Raising_Tone", "#1", key_pressed)])
    key = hbox("horizontalLayout_key", [channel_label("label_3", "音乐变调："), keys], "3,7")
    captions = {1: "DVD", 2: "VOD", 3: "BLU", 4: "MP3", 5: "HDMI1", 6: "HDMI2", 7: "HDMI3", 8: "OPT", 9: "ARC"}

    def inputs(name, order):
        return hbox(name, [channel_button("pushButton_input_%d" % n, captions[n]) for n in order])

    buttons = row_of("QVBoxLayout", "verticalLayout_inputs", [inputs("horizontalLayout_inputs_top", [2, 1, 8, 3]),
                                                              inputs("horizontalLayout_inputs_bottom", [5, 6, 7, 9, 4])])
    source = hbox("horizontalLayout_input", [channel_label("label_4", "音乐输入："), buttons], "4,9")
    exciter = hbox("horizontalLayout_exciter", [channel_label("label_5", "EXCITER:  "), switch_cell()], "4,9")
    right = mode_widget(grid("gridLayout_mode", [item(empty("widget_3"), 0, 0), item(empty("widget_4"), 1, 0)]))
    page = grid("gridLayout", [item(limit, 0, 0), item(key, 1, 0), item(source, 2, 0), item(exciter, 3, 0),
                               item(right, 0, 1, rowspan=4)], "3,3,5,3", "2,3")
    return channel_form("Music", page, ["horizontalSlider", "lineEdit", "pushButton_input_2", "pushButton_input_1",
                                        "pushButton_input_3"])


def microphone():
    hcurve = value_row("horizontalLayout_hcurve", "MIC H_Curve:", "horizontalSlider_1", 0, 3, "lineEdit_1", "0dB",
                       "label_2")
    lowcut = value_row("horizontalLayout_lowcut", "话筒低切：", "horizontalSlider_2", 0, 155, "lineEdit_2", "20Hz",
                       "label_3")
    buttons = hbox("horizontalLayout_buttons", [channel_button("pushButton_input_%d" % (i + 1), t)
                                                for i, t in enumerate(["OFF", "1", "2", "3"])], row_spacing=2)
    feedback = hbox("horizontalLayout_feedback", [channel_label("label_4", "话筒反馈："), buttons], "4,9")
    right = mode_widget(grid("gridLayout_mode", []))
    page = grid("gridLayout", [item(hcurve, 0, 0), item(lowcut, 1, 0), item(feedback, 2, 0),
                               item(empty("widget_2"), 3, 0), item(right, 0, 1, rowspan=4)], "0,1,1,2", "2,3")
    return channel_form("Microphone", page, ["horizontalSlider_1", "horizontalSlider_2", "lineEdit_1", "lineEdit_2",
                                             "pushButton_input_1", "pushButton_input_2", "pushButton_input_3",
                                             "pushButton_input_4"])


def centreout():
    music_vol = value_row("horizontalLayout_music", "C Music Vol:", "horizontalSlider_1", 0, 80, "lineEdit_1", "0",
                          "label_2")
    mic_vol = value_row("horizontalLayout_mic", "C MIC Vol:", "horizontalSlider_2", 0, 80, "lineEdit_2", "0",
                        "label_3")
    effect = hbox("horizontalLayout_effect", [channel_label("label_6", "EFF IN C:"), switch_cell()], "4,9")
    right = mode_widget(grid("gridLayout_mode", [item(spacer("horizontalSpacer", "Qt::Horizontal"), 0, 0),
                                                 item(channel_label("label", ""), 0, 1),
                                                 item(spacer("verticalSpacer", "Qt::Vertical"), 1, 1)]))
    page = grid("gridLayout", [item(music_vol, 0, 0), item(mic_vol, 1, 0), item(effect, 2, 0),
                               item(empty("widget_3"), 3, 0), item(right, 0, 1, rowspan=4)], "1,1,1,1", "2,3")
    return channel_form("CentreOut", page, ["horizontalSlider_1", "horizontalSlider_2", "lineEdit_1", "lineEdit_2"])


def subwooferout():
    rows = [
        value_row("horizontalLayout_lowcut", "超低低切：", "horizontalSlider_1", 0, 255, "lineEdit_1", "20Hz",
                  "label_2"),
        value_row("horizontalLayout_highcut", "超低高切：", "horizontalSlider_2", 0, 255, "lineEdit_2", "20Hz",
                  "label_3"),
        value_row("horizontalLayout_volume", "SUB VOL: ", "horizontalSlider_3", 0, 80, "lineEdit_3", "0", "label_4"),
        value_row("horizontalLayout_micvolume", "SUB MIC ON VOL", "horizontalSlider_4", 0, 80, "lineEdit_4", "0",
                  "label_5", 9),
    ]
    invert = grid("gridLayout_invert", [item(channel_label("label", "SUB Invert"), 0, 0), item(switch_cell(), 0, 1),
                                        item(empty("widget_3"), 0, 2)], colstretch="3,6,4")
    right = mode_widget(row_of("QVBoxLayout", "verticalLayout_mode", [invert, empty("widget_4")], "1,4"))
    page = grid("gridLayout", [item(r, i, 0) for i, r in enumerate(rows)] + [item(right, 0, 1, rowspan=4)],
                "1,1,1,1", "2,3")
    return channel_form("SubwooferOut", page, ["horizontalSlider_1", "horizontalSlider_2", "horizontalSlider_3",
                                               "horizontalSlider_4", "lineEdit_1", "lineEdit_2", "lineEdit_3",
                                               "lineEdit_4"])


# ---------------------------------------------------------------- effect page and its sub-pages
# These forms keep their style sheets as translatable texts.

EFFECT_SLIDER = Translated("""QSlider::groove:horizontal {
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
}""")

EFFECT_BOX = Translated("""QLineEdit {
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
}""")

EFFECT_MODE_BUTTON = Translated("""QPushButton {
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
}""")

EFFECT_CAPTION = Translated(CAPTION)

# row: caption object, text, slider, box, box text, slider maximum, row grid, the empty widgets
EFFECT_ROWS = [
    ("label_2", "混响低切：", "horizontalSlider_1", "lineEdit_1", "20Hz", 472, "gridLayout_6", "widget_4", "widget_5"),
    ("label_3", "混响高切：", "horizontalSlider_2", "lineEdit_2", "4KHz", 1400, "gridLayout_5", "widget_6", "widget_7"),
    ("label_4", "回声低切：", "horizontalSlider_3", "lineEdit_3", "20Hz", 472, "gridLayout_4", "widget_12", "widget_13"),
    ("label_5", "回声高切：", "horizontalSlider_4", "lineEdit_4", "4KHz", 1400, "gridLayout_10", "widget_11", "widget_10"),
]


def narrow_button(name, caption, sheet=None):
    """A push button that its row may squeeze to a pixel's width."""
    return push_button(name, caption, sheet, minimum=(1, 0))


def effect_row(caption_name, caption, slider_name, box, box_text, maximum, row_grid, above, below):
    sheet = Translated("\n" + CAPTION + "\n") if caption_name == "label_4" else EFFECT_CAPTION
    return layout("QGridLayout", row_grid, spacing(6, "horizontalSpacing"), spacing(0, "verticalSpacing"),
                  item(label(caption_name, caption, 10, sheet, CENTRE), 0, 0, rowspan=3),
                  item(empty(above), 0, 1),
                  item(slider(slider_name, EFFECT_SLIDER, maximum, single_step=1), 1, 1),
                  item(empty(below), 2, 1),
                  item(value_box(box, box_text, EFFECT_BOX, 9), 0, 2, rowspan=3),
                  rowstretch="1,5,1", columnstretch="4,9,3")


def effect():
    rows = layout("QGridLayout", "gridLayout_3", [item(effect_row(*r), i, 0) for i, r in enumerate(EFFECT_ROWS)],
                  rowstretch="1,1,1,1")
    mode_row = layout("QGridLayout", "gridLayout_8", spacing(3, "horizontalSpacing"), spacing(0, "verticalSpacing"),
                      item(label("label", "效果模式：", 10, EFFECT_CAPTION, CENTRE), 0, 0),
                      item(narrow_button("pushButton_Echo_Echo", "Echo + Echo", EFFECT_MODE_BUTTON), 0, 1),
                      item(narrow_button("pushButton_Echo_Rev", "Echo + Rev", EFFECT_MODE_BUTTON), 0, 2),
                      item(empty("widget_2"), 0, 3),
                      columnstretch="5,4,4,7")
    mode = widget("QWidget", "widget_mode",
                  style(Translated("#widget_mode{\nborder-radius:3px;\nborder: 1px solid #646464;\n}")),
                  layout("QGridLayout", "gridLayout_7", margins(5, 1, 2, 2), item(mode_row, 0, 0),
                         item(layout("QGridLayout", "gridLayout_9", item(empty("widget"), 0, 0)), 1, 0),
                         rowstretch="1,5"))
    page = layout("QGridLayout", "gridLayout", spacing(12, "horizontalSpacing"), spacing(0, "verticalSpacing"),
                  margins(4, 4, 4, 4), item(rows, 0, 0), item(mode, 0, 1), columnstretch="2,3")
    tabs = [r[2] for r in EFFECT_ROWS] + [r[3] for r in EFFECT_ROWS] + ["pushButton_Echo_Echo", "pushButton_Echo_Rev"]
    return form("Effect", 885, 190, window_title(),
                layout("QGridLayout", "gridLayout_2", margins(0, 0, 0, 0), item(page, 0, 0)),
                custom=(HSLIDER, MYLINEEDIT), tabstops=tabs)


SCROLL = Translated("""QScrollBar:vertical {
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
}""")

SUBPAGE_SLIDER = Translated("""QSlider::groove:horizontal {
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
}""")

# (caption, slider maximum) per parameter index; the cell grids of the index, in index order
ECHO_PARAMS = [("Echo-A Rep", 15), ("Echo-A Dly", 15), ("Echo-A Vol", 80), ("Echo-B Vol", 80),
               ("Echo-B H_Cut", 100), ("Echo-B L/R", 127), ("Echo-B Rep", 100), ("Echo-B Dly", 127)]
ECHO_CELLS = ["gridLayout_3", "gridLayout_5", "gridLayout_6", "gridLayout_9",
              "gridLayout_4", "gridLayout_7", "gridLayout_8", "gridLayout_2"]
REVERB_PARAMS = [("Echo Rep", 15), ("Echo Dly", 15), ("Echo Vol", 80), ("REV Vol", 80), ("REV 1 Time", 60),
                 ("REV 2 Time", 60), ("REV 3 Time", 60), ("REV Dly", 40), ("REV H_Cut1", 100), ("REV H_Cut2", 100)]
REVERB_CELLS = ["gridLayout_3", "gridLayout_5", "gridLayout_6", "gridLayout_9", "gridLayout_10",
                "gridLayout_4", "gridLayout_7", "gridLayout_8", "gridLayout_2", "gridLayout_11"]


def parameter_cell(i, caption, maximum, cell):
    head = row_of("QHBoxLayout", "horizontalLayout_%d" % (i + 3),
                  [label("label_%d" % (111 + i), caption, 9, EFFECT_CAPTION),
                   label("label_%d" % (i + 1), "0", 9, EFFECT_CAPTION, "Qt::AlignRight|Qt::AlignTrailing|Qt::AlignVCenter")],
                  "5,3", 0)
    return layout("QGridLayout", cell, spacing(0), margins(0, None, 0, None),
                  item(head, 0, 1),
                  item(empty("widget_%d" % (3 + 2 * i)), 1, 0),
                  item(slider("horizontalSlider_%d" % (i + 1), SUBPAGE_SLIDER, maximum, single_step=1), 1, 1),
                  item(empty("widget_%d" % (4 + 2 * i)), 1, 2),
                  columnstretch="1,7,2")


def subpage(cls, root_class, root_layout, contents_y, params, cells):
    rows = len(params) // 2
    grid_items = [item(parameter_cell(i, caption, maximum, cells[i]), i % rows, i // rows)
                  for i, (caption, maximum) in enumerate(params)]
    contents = widget("QWidget", "scrollAreaWidgetContents",
                      geometry(0, contents_y, 496, 163),
                      style(Translated("#scrollAreaWidgetContents\n{\n\tbackground-color: rgb(70,70,70);\n}")),
                      layout("QVBoxLayout", "verticalLayout", spacing(0), margins(0, 0, 0, 0),
                             item(layout("QGridLayout", "gridLayout", margins(None, None, 0, 0), grid_items))))
    scroll = widget("QScrollArea", "scrollArea", style(SCROLL), enum("frameShape", "QFrame::NoFrame"),
                    enum("verticalScrollBarPolicy", "Qt::ScrollBarAlwaysOn"),
                    prop("widgetResizable", el("bool", text="true")), contents)
    tabs = ["horizontalSlider_%d" % (i + 1) for i in range(len(params))] + ["scrollArea"]
    return form(cls, 510, 164, window_title(),
                layout(root_class, root_layout, spacing(0), margins(0, 0, 0, 0), item(scroll)),
                custom=(HSLIDER,), tabstops=tabs)


def echo_page():
    return subpage("mode_effect1", "QVBoxLayout", "verticalLayout_2", 0, ECHO_PARAMS, ECHO_CELLS)


def reverb_page():
    return subpage("mode_effect2", "QHBoxLayout", "horizontalLayout", -42, REVERB_PARAMS, REVERB_CELLS)


# ---------------------------------------------------------------- test page

TEST_INPUTS = [("pushButton_5", "AUTO"), ("pushButton", "BGM"), ("pushButton_6", "AUX"), ("pushButton_7", "")]
TEST_MODES = [("pushButton_10", "Music1"), ("pushButton_9", "Music2"), ("pushButton_8", "Music3"),
              ("pushButton_4", "Music4"), ("pushButton_2", "Music5"), ("pushButton_3", "Music6"),
              ("pushButton_12", "Music7"), ("pushButton_11", "Music8")]


def test_page():
    inputs = layout("QGridLayout", "gridLayout_4",
                    item(empty("widget_2"), 0, 1),
                    item(label("label_4", "音乐输入："), 1, 0),
                    [item(narrow_button(name, caption), 1, c) for c, (name, caption) in enumerate(TEST_INPUTS, start=1)],
                    item(empty("widget_3", (0, 0)), 1, 5),
                    item(empty("widget"), 2, 1),
                    rowstretch="1,4,1", columnstretch="1,1,1,1,1,1")
    modes = layout("QGridLayout", "gridLayout_8",
                   item(empty("widget_9"), 0, 4),
                   item(label("label", "音乐模式："), 1, 0),
                   [item(narrow_button(name, caption), 1, c) for c, (name, caption) in enumerate(TEST_MODES, start=1)],
                   item(empty("widget_8"), 2, 4),
                   rowstretch="1,5,1", columnstretch="6,5,5,5,5,5,5,5,5")
    left = layout("QGridLayout", "gridLayout_3", item(inputs, 0, 0),
                  item(layout("QGridLayout", "gridLayout_10", item(empty("widget_4"), 0, 0)), 1, 0),
                  rowstretch="1,1")
    right = layout("QGridLayout", "gridLayout_7", item(modes, 0, 0),
                   item(layout("QGridLayout", "gridLayout_9", item(empty("widget_5"), 0, 0)), 1, 0),
                   rowstretch="1,4")
    page = layout("QGridLayout", "gridLayout", item(left, 0, 0), item(right, 0, 1), columnstretch="2,3")
    return form("TestForm", 820, 190, window_title(), layout("QGridLayout", "gridLayout_2", item(page, 0, 0)))


# ---------------------------------------------------------------- all forms

FORMS = {
    "form1.ui": eq_table,
    "music.ui": music,
    "microphone.ui": microphone,
    "centreout.ui": centreout,
    "subwooferout.ui": subwooferout,
    "effect.ui": effect,
    "mode_effect1.ui": echo_page,
    "mode_effect2.ui": reverb_page,
    "testform.ui": test_page,
}


def main(argv):
    if len(argv) > 2:
        sys.exit("usage: make_forms.py [FOLDER]")
    here = os.path.dirname(os.path.abspath(__file__))
    folder = argv[1] if len(argv) == 2 else os.path.join(here, "..", "..", "src", "pages")
    for name, build in FORMS.items():
        write(folder, name, build())


if __name__ == "__main__":
    main(sys.argv)
