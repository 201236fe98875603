#!/usr/bin/python3
"""Writes the forms of the four channel pages: music.ui, microphone.ui, centreout.ui and
subwooferout.ui, in the folder of this script.

The four forms share one slider style, one value-box style and one choice-button style, so
they are generated from this file rather than kept by hand; the generated .ui files are
committed too. After a change here run: python3 make_channel_forms.py
"""
import os
import xml.etree.ElementTree as ET

SLIDER = """QSlider::groove:horizontal {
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

BOX = """QLineEdit {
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

def button(pressed):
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

MODE = "#widget_mode{\nborder-radius:0px;\nborder: 0px solid #646464;\n}"

def esc(s):
    return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")

def prop(name, inner):
    return '<property name="%s">%s</property>' % (name, inner)

def string(s, notr=False):
    return '<string%s>%s</string>' % (' notr="true"' if notr else '', esc(s))

def style(s):
    return prop("styleSheet", string(s, True))

def font(size=None, bold=False):
    f = "<font><family>微软雅黑</family>"
    if size:
        f += "<pointsize>%d</pointsize>" % size
    if bold:
        f += "<weight>75</weight><bold>true</bold>"
    return prop("font", f + "</font>")

def label(name, text, size=10):
    return ('<widget class="QLabel" name="%s">' % name + font(size) + style("color:#D0D0D0;")
            + prop("text", string(text)) + prop("alignment", "<set>Qt::AlignCenter</set>") + "</widget>")

def slider(name, lo, hi):
    return ('<widget class="HSlider" name="%s">' % name + style(SLIDER)
            + prop("minimum", "<number>%d</number>" % lo) + prop("maximum", "<number>%d</number>" % hi)
            + prop("pageStep", "<number>1</number>") + prop("value", "<number>0</number>")
            + prop("orientation", "<enum>Qt::Horizontal</enum>") + "</widget>")

def box(name, text):
    return ('<widget class="MyLineEdit" name="%s">' % name + font() + style(BOX)
            + prop("text", string(text)) + prop("alignment", "<set>Qt::AlignCenter</set>") + "</widget>")

def pushbutton(name, text, pressed, extra_font=None):
    f = extra_font if extra_font else font()
    return ('<widget class="QPushButton" name="%s">' % name + f + style(button(pressed))
            + prop("text", string(text)) + "</widget>")

def empty(name):
    return '<widget class="QWidget" name="%s"/>' % name

def switch(name):
    return '<widget class="SwitchButton" name="%s"/>' % name

def item(inner, row=None, col=None, rowspan=None, colspan=None):
    attrs = ""
    if row is not None:
        attrs += ' row="%d" column="%d"' % (row, col)
    if rowspan:
        attrs += ' rowspan="%d"' % rowspan
    if colspan:
        attrs += ' colspan="%d"' % colspan
    return "<item%s>%s</item>" % (attrs, inner)

def hbox(name, widgets, stretch=None, spacing=None):
    s = ' stretch="%s"' % stretch if stretch else ""
    body = prop("spacing", "<number>%d</number>" % spacing) if spacing is not None else ""
    return '<layout class="QHBoxLayout" name="%s"%s>%s%s</layout>' % (name, s, body, "".join(item(w) for w in widgets))

def vbox(name, widgets, stretch=None, spacing=None):
    s = ' stretch="%s"' % stretch if stretch else ""
    body = prop("spacing", "<number>%d</number>" % spacing) if spacing is not None else ""
    return '<layout class="QVBoxLayout" name="%s"%s>%s%s</layout>' % (name, s, body, "".join(item(w) for w in widgets))

def grid(name, items, rowstretch=None, colstretch=None, margins=None):
    a = ""
    if rowstretch:
        a += ' rowstretch="%s"' % rowstretch
    if colstretch:
        a += ' columnstretch="%s"' % colstretch
    body = ""
    if margins is not None:
        for side in ("leftMargin", "topMargin", "rightMargin", "bottomMargin"):
            body += prop(side, "<number>%d</number>" % margins)
    return '<layout class="QGridLayout" name="%s"%s>%s%s</layout>' % (name, a, body, "".join(items))

CUSTOM = """<customwidgets>
<customwidget><class>HSlider</class><extends>QSlider</extends><header>hslider.h</header></customwidget>
<customwidget><class>MyLineEdit</class><extends>QLineEdit</extends><header>mylineedit.h</header></customwidget>
<customwidget><class>SwitchButton</class><extends>QWidget</extends><header>switchbutton.h</header></customwidget>
</customwidgets>"""

def form(cls, layout, tabstops, widget_extra=""):
    tabs = "<tabstops>" + "".join("<tabstop>%s</tabstop>" % t for t in tabstops) + "</tabstops>"
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<ui version="4.0"><class>%s</class>' % cls
            + '<widget class="QWidget" name="%s">' % cls
            + prop("geometry", "<rect><x>0</x><y>0</y><width>885</width><height>190</height></rect>")
            + prop("windowTitle", string("Form")) + widget_extra + layout + "</widget>"
            + CUSTOM + tabs + "<resources/><connections/></ui>\n")

def mode_widget(inner_layout):
    return '<widget class="QWidget" name="widget_mode">' + style(MODE) + inner_layout + "</widget>"

def spacer(name, horizontal=True):
    o = "Qt::Horizontal" if horizontal else "Qt::Vertical"
    return ('<spacer name="%s">' % name + prop("orientation", "<enum>%s</enum>" % o)
            + prop("sizeHint", '<size><width>20</width><height>20</height></size>') + "</spacer>")


def music():
    limit = hbox("horizontalLayout_limit", [label("label_2", "Music Out Limit:"), slider("horizontalSlider", 0, 6),
                                            box("lineEdit", "OFF")], "4,7,2")
    key_pressed = "rgb(250,140,0)"
    keys = hbox("horizontalLayout_keys", [
        pushbutton("pushButton_Failing_Tone", "b1", key_pressed),
        pushbutton("pushButton_Normal_Tone", "♮", key_pressed, font(15, bold=True)),
        pushbutton("pushButton_Raising_Tone", "#1", key_pressed)])
    key = hbox("horizontalLayout_key", [label("label_3", "音乐变调："), keys], "3,7")
    captions = {1: "DVD", 2: "VOD", 3: "BLU", 4: "MP3", 5: "HDMI1", 6: "HDMI2", 7: "HDMI3", 8: "OPT", 9: "ARC"}
    def inputs(name, order):
        return hbox(name, [pushbutton("pushButton_input_%d" % n, captions[n], "rgb(0,191,255)") for n in order])
    buttons = vbox("verticalLayout_inputs", [inputs("horizontalLayout_inputs_top", [2, 1, 8, 3]),
                                             inputs("horizontalLayout_inputs_bottom", [5, 6, 7, 9, 4])])
    source = hbox("horizontalLayout_input", [label("label_4", "音乐输入："), buttons], "4,9")
    switch_cell = hbox("horizontalLayout_switch", [switch("widget_ONOFF"), empty("widget_2")], "2,5")
    exciter = hbox("horizontalLayout_exciter", [label("label_5", "EXCITER:  "), switch_cell], "4,9")
    right = mode_widget(grid("gridLayout_mode", [item(empty("widget_3"), 0, 0), item(empty("widget_4"), 1, 0)]))
    layout = grid("gridLayout", [item(limit, 0, 0), item(key, 1, 0), item(source, 2, 0), item(exciter, 3, 0),
                                 item(right, 0, 1, rowspan=4)], rowstretch="3,3,5,3", colstretch="2,3")
    return form("Music", layout, ["horizontalSlider", "lineEdit", "pushButton_input_2", "pushButton_input_1",
                                  "pushButton_input_3"])


def value_row(name, caption, slider_name, lo, hi, box_name, text, label_name, size=10):
    return hbox(name, [label(label_name, caption, size), slider(slider_name, lo, hi), box(box_name, text)], "4,7,2")


def microphone():
    hcurve = value_row("horizontalLayout_hcurve", "MIC H_Curve:", "horizontalSlider_1", 0, 3, "lineEdit_1", "0dB",
                       "label_2")
    lowcut = value_row("horizontalLayout_lowcut", "话筒低切：", "horizontalSlider_2", 0, 155, "lineEdit_2", "20Hz",
                       "label_3")
    buttons = hbox("horizontalLayout_buttons", [pushbutton("pushButton_input_%d" % (i + 1), t, "rgb(0,191,255)")
                                                for i, t in enumerate(["OFF", "1", "2", "3"])], spacing=2)
    feedback = hbox("horizontalLayout_feedback", [label("label_4", "话筒反馈："), buttons], "4,9")
    right = mode_widget(grid("gridLayout_mode", []))
    layout = grid("gridLayout", [item(hcurve, 0, 0), item(lowcut, 1, 0), item(feedback, 2, 0),
                                 item(empty("widget_2"), 3, 0), item(right, 0, 1, rowspan=4)],
                  rowstretch="0,1,1,2", colstretch="2,3")
    return form("Microphone", layout, ["horizontalSlider_1", "horizontalSlider_2", "lineEdit_1", "lineEdit_2",
                                       "pushButton_input_1", "pushButton_input_2", "pushButton_input_3",
                                       "pushButton_input_4"])


def centreout():
    music_vol = value_row("horizontalLayout_music", "C Music Vol:", "horizontalSlider_1", 0, 80, "lineEdit_1", "0",
                          "label_2")
    mic_vol = value_row("horizontalLayout_mic", "C MIC Vol:", "horizontalSlider_2", 0, 80, "lineEdit_2", "0",
                        "label_3")
    switch_cell = hbox("horizontalLayout_switch", [switch("widget_ONOFF"), empty("widget_2")], "2,5")
    effect = hbox("horizontalLayout_effect", [label("label_6", "EFF IN C:"), switch_cell], "4,9")
    right = mode_widget(grid("gridLayout_mode", [item(spacer("horizontalSpacer"), 0, 0),
                                                 item(label("label", ""), 0, 1),
                                                 item(spacer("verticalSpacer", False), 1, 1)]))
    layout = grid("gridLayout", [item(music_vol, 0, 0), item(mic_vol, 1, 0), item(effect, 2, 0),
                                 item(empty("widget_3"), 3, 0), item(right, 0, 1, rowspan=4)],
                  rowstretch="1,1,1,1", colstretch="2,3")
    return form("CentreOut", layout, ["horizontalSlider_1", "horizontalSlider_2", "lineEdit_1", "lineEdit_2"])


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
    switch_cell = hbox("horizontalLayout_switch", [switch("widget_ONOFF"), empty("widget_2")], "2,5")
    invert = grid("gridLayout_invert", [item(label("label", "SUB Invert"), 0, 0), item(switch_cell, 0, 1),
                                        item(empty("widget_3"), 0, 2)], colstretch="3,6,4")
    right = mode_widget(vbox("verticalLayout_mode", [invert, empty("widget_4")], "1,4"))
    layout = grid("gridLayout", [item(r, i, 0) for i, r in enumerate(rows)] + [item(right, 0, 1, rowspan=4)],
                  rowstretch="1,1,1,1", colstretch="2,3")
    return form("SubwooferOut", layout, ["horizontalSlider_1", "horizontalSlider_2", "horizontalSlider_3",
                                         "horizontalSlider_4", "lineEdit_1", "lineEdit_2", "lineEdit_3",
                                         "lineEdit_4"])


def write(name, text):
    root = ET.fromstring(text)
    ET.indent(root, space=" ")
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), name)
    with open(path, "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n')
        f.write(ET.tostring(root, encoding="unicode"))
        f.write("\n")


if __name__ == "__main__":
    write("music.ui", music())
    write("microphone.ui", microphone())
    write("centreout.ui", centreout())
    write("subwooferout.ui", subwooferout())
