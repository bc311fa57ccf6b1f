/*
 * Builds the 涵洞信息 dialog from the shared CulvertInfoEntries() table and reads it back the same
 * way. The constructor makes one line edit per entry, in table order. info() pairs each stored
 * edit with the entry at the same index, so fields and members stay matched only because both walk
 * the one table.
 */
#include "shell/document/culvert_info_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

CulvertInfoDialog::CulvertInfoDialog(const CulvertInfo& info, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("culvertInfoDialog"));
  setWindowTitle(QStringLiteral("涵洞信息"));
  auto* form = new QFormLayout;
  for (const CulvertInfoEntry& entry : CulvertInfoEntries()) {
    auto* field = new QLineEdit(info.*entry.member, this);
    field->setObjectName(QString::fromLatin1(entry.key));
    field->setMinimumWidth(240);
    // Shows a long text from its beginning rather than scrolled to its end, where setting the text
    // leaves the cursor.
    field->setCursorPosition(0);
    form->addRow(QString::fromUtf8(entry.caption), field);
    fields_.push_back(field);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
}

CulvertInfo CulvertInfoDialog::info() const {
  CulvertInfo info;
  const auto entries = CulvertInfoEntries();
  // Index i of fields_ is entry i, since the constructor pushed the edits in this same table
  // order.
  for (std::size_t i = 0; i < entries.size(); ++i) info.*entries[i].member = fields_[i]->text();
  return info;
}

}  // namespace velmora
