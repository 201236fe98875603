#include "savetodevicesdialog.h"
#include "ui_savetodevicesdialog.h"

SaveToDevicesDialog::SaveToDevicesDialog(int *slotTarget, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::SaveToDevicesDialog)
    , slotTarget(slotTarget)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
}

SaveToDevicesDialog::~SaveToDevicesDialog()
{
    delete ui;
}

void SaveToDevicesDialog::retranslate()
{
    ui->label->setText(tr("请输入你要保存的位置 1--8"));
}

// No range test: the caller decides what a position outside 1..8 means.
void SaveToDevicesDialog::on_lineEdit_editingFinished()
{
    if (slotTarget)
        *slotTarget = ui->lineEdit->text().toInt(); // not a number gives 0
}
