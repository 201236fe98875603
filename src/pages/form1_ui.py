#!/usr/bin/env python3
# Generates form1.ui, the parametric EQ table: 31 like band columns (number, frequency box,
# Q box, gain box, gain slider) beside the row captions. The generated form1.ui is committed
# next to this script; run it again after changing it:
#     python3 src/pages/form1_ui.py > src/pages/form1.ui

from xml.sax.saxutils import escape

BANDS = 31
FONT = "微软雅黑"


def prop(name, inner):
    return f'<property name="{name}">{inner}</property>'


def string(text, translated=True):
    mark = "" if translated else ' notr="true"'
    return f"<string{mark}>{escape(text)}</string>" if text else f"<string{mark}/>"


def style(sheet):
    return prop("styleSheet", string(sheet, translated=False))


def number(n):
    return f"<number>{n}</number>"


def font(points=None, normal_weight=False):
    parts = [f"<family>{FONT}</family>"]
    if points is not None:
        parts.append(f"<pointsize>{points}</pointsize>")
    if normal_weight:
        parts.append("<weight>50</weight><bold>false</bold>")
    return prop("font", "<font>" + "".join(parts) + "</font>")


def size(name, w, h):
    return prop(name, f"<size><width>{w}</width><height>{h}</height></size>")


def widget(cls, name, props=(), children=""):
    return f'<widget class="{cls}" name="{name}">' + "".join(props) + children + "</widget>"


def item(row, col, content, alignment=None):
    align = f' alignment="{alignment}"' if alignment else ""
    return f'<item row="{row}" column="{col}"{align}>{content}</item>'


def margins(m):
    return "".join(prop(side, number(m)) for side in ("leftMargin", "topMargin", "rightMargin", "bottomMargin"))


def caption(name, text, points=None, normal_weight=False, sheet="color:#D0D0D0;", align=True):
    props = [font(points, normal_weight), style(sheet)]
    if align:
        props.append(prop("alignment", "<set>Qt::AlignLeading|Qt::AlignLeft|Qt::AlignVCenter</set>"))
    props.append(prop("text", string(text)))
    return widget("QLabel", name, props)


def band_number(n):
    return widget("QLabel", f"label{n}", [
        size("minimumSize", 0, 17),
        font(10),
        style("color:#D0D0D0;"),
        prop("text", string(str(n))),
        prop("alignment", "<set>Qt::AlignCenter</set>"),
    ])


def value_box(name):
    return widget("MyLineEdit", name, [
        prop("sizePolicy", '<sizepolicy hsizetype="Preferred" vsizetype="Preferred">'
                           "<horstretch>0</horstretch><verstretch>0</verstretch></sizepolicy>"),
        size("minimumSize", 0, 0),
        font(8),
        prop("alignment", "<set>Qt::AlignCenter</set>"),
    ])


def gain_slider(n):
    slider = widget("DSlider", f"Slider__Gain_{n}", [
        prop("minimum", number(0)),
        prop("maximum", number(120)),
        prop("singleStep", number(1)),
        prop("pageStep", number(1)),
        prop("value", number(60)),
        prop("sliderPosition", number(60)),
        prop("orientation", "<enum>Qt::Vertical</enum>"),
        prop("tickPosition", "<enum>QSlider::TicksBothSides</enum>"),
    ])
    # Centred in its cell: a slider's fixed width would otherwise cap the whole column, and
    # the value boxes above it, at the slider's width.
    return (f'<layout class="QGridLayout" name="gridLayout_{n + 1}">'
            + item(0, 0, slider, "Qt::AlignHCenter") + "</layout>")


ROWS = ("lineEdit_Freq_{}", "lineEdit_QValue_{}", "lineEdit_Gain_{}")


def grid():
    cells = [
        item(0, 0, caption("label", "标号", 9, True)),
        item(1, 0, caption("label_2", "频率：", 9, True)),
        item(2, 0, caption("label_3", "Q值：", 9, True)),
        item(3, 0, caption("label_4", "增益：", 9, True)),
        item(5, 0, caption("label_5", "不变：", sheet="color: rgb(70,70,70);", align=False)),
        item(4, 2, widget("QWidget", "widget")),
        item(6, 2, widget("QWidget", "widget_2")),
    ]
    for n in range(1, BANDS + 1):
        cells.append(item(0, n, band_number(n)))
        for row, pattern in enumerate(ROWS, start=1):
            cells.append(item(row, n, value_box(pattern.format(n))))
        cells.append(item(5, n, gain_slider(n)))
    stretch = ",".join(["1"] + ["3"] * BANDS)
    return (f'<layout class="QGridLayout" name="gridLayout" rowstretch="1,1,1,1,0,5,0" columnstretch="{stretch}">'
            + margins(0) + prop("horizontalSpacing", number(20)) + prop("verticalSpacing", number(4))
            + "".join(cells) + "</layout>")


def form():
    top = widget("QWidget", "Form1", [
        prop("geometry", "<rect><x>0</x><y>0</y><width>2580</width><height>251</height></rect>"),
        size("minimumSize", 0, 0),
        prop("windowTitle", string("Form")),
        style(""),
    ], '<layout class="QVBoxLayout" name="verticalLayout">' + prop("spacing", number(0)) + margins(0)
       + "<item>" + grid() + "</item></layout>")
    custom = ("<customwidgets>"
              "<customwidget><class>MyLineEdit</class><extends>QLineEdit</extends><header>mylineedit.h</header></customwidget>"
              "<customwidget><class>DSlider</class><extends>QSlider</extends><header>dslider.h</header></customwidget>"
              "</customwidgets>")
    order = [p.format(n) for p in ROWS for n in range(1, BANDS + 1)]
    order += [f"Slider__Gain_{n}" for n in range(1, BANDS + 1)]
    tabstops = "<tabstops>" + "".join(f"<tabstop>{name}</tabstop>" for name in order) + "</tabstops>"
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<ui version="4.0"><class>Form1</class>'
            + top + custom + tabstops + "<resources/><connections/></ui>\n")


if __name__ == "__main__":
    import sys
    from xml.dom import minidom
    sys.stdout.buffer.write(minidom.parseString(form()).toprettyxml(indent=" ", encoding="UTF-8"))
