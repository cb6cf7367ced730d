#include "ui/main/info_row.h"

#include <QLabel>
#include <QLineEdit>

#include "ui/controls.h"

namespace mirabex::ui {

QLineEdit* AddInfoRow(const InfoRowLook& look, const char* boxName, const char* label, int top) {
  QLineEdit* box =
      MakeTextBox(look.innerFrame, boxName, QRect(look.boxLeft, top, look.boxWidth, kInfoBoxHeight), look.boxFont);
  const QPoint boxOnPanel = box->mapTo(&look.panel, QPoint(0, 0));
  const QByteArray labelName = QByteArray(boxName) + "Label";
  QLabel* caption = MakeLabel(look.panel, labelName.constData(), label,
                              QRect(look.labelLeft, boxOnPanel.y(), look.labelWidth, kInfoBoxHeight), look.labelFont);
  caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return box;
}

}  // namespace mirabex::ui
