// The property grid's look and layout: the list in its border, the tips pane below it with its
// splitter, the row pictures, the tips and the context menu.
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>

#include "base/strings.h"
#include "control/vknmap.h"
#include "ui/dialogs/localize_form.h"
#include "ui/grid/property_list.h"
#include "ui/grid/property_slots.h"
#include "ui/grid/unit_edit.h"

namespace vkn {
namespace {

// Creates the grid's list, tips pane, splitter and context menu, and places them by hand.
// BuildLook makes the parts, UIInit gives them fonts and texts, and Layout computes their places
// from the grid's size, tipsShown_ and tipsHeight_; resizing, new tips and splitter drags all end
// in Layout, which also moves an open editor along with its row. Events of the parts arrive
// through eventFilter, which drives the splitter and starts the commit of typed text.
constexpr int kSplitterHeight = 3;
constexpr int kSplitterMargin = 16;
constexpr int kRowImageWidth = 12;
constexpr int kDefaultTipsHeight = 72;

// Strips blanks only, not tabs. For "  Name " the first letter is at 2 and the last at 5, so 4
// characters are kept; a text of blanks alone gives an empty one.
std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

void UnitEdit::BuildLook() {
  shplv_ = new QFrame(this);
  shplv_->setObjectName("shplv");
  shplv_->setFrameShape(QFrame::Box);
  shplv_->setFrameShadow(QFrame::Plain);
  shplv_->setLineWidth(1);
  // The list lies inside the border frame; Layout insets it by one pixel on each side so that the
  // frame's line stays visible.
  lv1_ = new PropertyList(shplv_);
  lv1_->setFrameShape(QFrame::NoFrame);
  lv1_->installEventFilter(this);
  connect(lv1_, &PropertyList::ContextMenuWanted, this, [this] { OpenPopup(); });

  imgTipSplitter_ = new QWidget(this);
  imgTipSplitter_->setObjectName("imgTipSplitter");
  imgTipSplitter_->setCursor(Qt::SizeVerCursor);
  imgTipSplitter_->installEventFilter(this);
  fraSplitter_ = new QFrame(this);
  fraSplitter_->setObjectName("fraSplitter");
  fraSplitter_->setAutoFillBackground(true);
  QPalette dark = fraSplitter_->palette();
  dark.setColor(QPalette::Window, dark.color(QPalette::Dark));
  fraSplitter_->setPalette(dark);
  fraSplitter_->hide();

  shpTip_ = new QFrame(this);
  shpTip_->setObjectName("shpTip");
  shpTip_->setFrameShape(QFrame::Box);
  shpTip_->setFrameShadow(QFrame::Plain);
  lblTipTitle_ = new QLabel(shpTip_);
  lblTipTitle_->setObjectName("lblTipTitle");
  lblTip_ = new QLabel(shpTip_);
  lblTip_->setObjectName("lblTip");
  lblTip_->setWordWrap(true);
  lblTip_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  for (QWidget* tip : {static_cast<QWidget*>(shpTip_), static_cast<QWidget*>(lblTipTitle_),
                       static_cast<QWidget*>(lblTip_)}) {
    tip->installEventFilter(this);
  }

  pop1_ = new QMenu(this);
  mnuShowTips_ = pop1_->addAction(QString::fromStdString(LoadString(kIdShowTips)));
  mnuShowTips_->setObjectName("mnuShowTips");
  mnuShowTips_->setCheckable(true);
  mnuShowTips_->setChecked(tipsShown_);
  // triggered answers the user only, so the setChecked in SetTipsShown does not call back into it.
  connect(mnuShowTips_, &QAction::triggered, this, [this](bool on) { SetTipsShown(on); });
  BuildRowImages();
}

// The grid's font is set first, because the bold title, the row height and the row pictures are
// all derived from fonts of its children.
void UnitEdit::UIInit() {
  const UiFont font = CurrentUiFont();
  if (!font.name.empty()) {
    QFont f = this->font();
    f.setFamily(QString::fromStdString(font.name));
    if (font.pointSize > 0) f.setPointSizeF(font.pointSize);
    setFont(f);
  }
  QFont bold = lblTipTitle_->font();
  bold.setBold(true);
  lblTipTitle_->setFont(bold);
  lv1_->verticalHeader()->setDefaultSectionSize(lv1_->fontMetrics().height() + 4);
  BuildRowImages();
  noObject_ = LoadString(kIdNoObject);
  mnuShowTips_->setText(QString::fromStdString(LoadString(kIdShowTips)));
  txtPropVal_->setTextMargins(5, 0, 0, 0);
  Layout();
}

// Blank, plus and minus: 12 pixels wide, as high as the text.
void UnitEdit::BuildRowImages() {
  // At least 9 pixels, the room the box needs: an 8 x 8 rectangle drawn with a pen covers 9 x 9.
  // With a height of 13 it starts at 2 and leaves 2 pixels free below.
  const int height = std::max(9, lv1_->fontMetrics().boundingRect('H').height());
  lv1_->setIconSize(QSize(kRowImageWidth, height));
  imlLV_.clear();
  // The order of the enum matters: it starts at 1, so a picture is stored at its number less one.
  for (int image = kRowBlank; image <= kRowMinus; ++image) {
    QPixmap picture(kRowImageWidth, height);
    picture.fill(Qt::transparent);
    if (image != kRowBlank) {
      QPainter p(&picture);
      const int top = (height - 9) / 2;
      const QRect box(1, top, 8, 8);
      p.setPen(QColor(0x80, 0x80, 0x80));
      p.setBrush(Qt::white);
      p.drawRect(box);
      p.setPen(Qt::black);
      p.drawLine(box.left() + 2, box.center().y(), box.right() - 2, box.center().y());
      if (image == kRowPlus) {
        p.drawLine(box.center().x(), box.top() + 2, box.center().x(), box.bottom() - 2);
      }
    }
    imlLV_.emplace_back(picture);
  }
  // Rows that already exist still carry the former icons, so each gets its picture set again.
  for (int row = 0; row < static_cast<int>(rows_.size()); ++row) SetImage(row, ImageAt(row));
}

void UnitEdit::SetReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  // An edit in progress is dropped, not committed, whichever way the state changes.
  HideEditors();
}

void UnitEdit::SetMapStarted(bool started) {
  mapStarted_ = started;
  // Resizing was ignored until now, so the layout has to catch up with the present size.
  if (started) Layout();
}

void UnitEdit::SetTipsShown(bool shown) {
  tipsShown_ = shown;
  mnuShowTips_->setChecked(shown);
  Layout();
}

// --- Layout --------------------------------------------------------------------------------------

int UnitEdit::ClampSplitter(int y) const {
  return std::clamp(y, kSplitterMargin, std::max(kSplitterMargin, height() - kSplitterMargin));
}

void UnitEdit::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The tips keep their height; the list takes what is left.
  if (mapStarted_) Layout();
}

void UnitEdit::Layout() {
  const int w = width();
  const int h = height();
  const int tipsHeight = tipsHeight_ < 0 ? kDefaultTipsHeight : tipsHeight_;
  // Computed even with the tips hidden. With a height of 400 and the default pane this is 400 - 3
  // - 72 = 325, and the list gets the same 325 pixels. tipsHeight_ itself is not clamped, so a
  // pane squeezed by a small grid regains its height when the grid grows.
  splitter_ = ClampSplitter(h - kSplitterHeight - tipsHeight);
  int listHeight = h;
  if (tipsShown_) {
    imgTipSplitter_->setGeometry(0, splitter_, w, kSplitterHeight);
    const int frameTop = splitter_ + kSplitterHeight;
    shpTip_->setGeometry(0, frameTop, w, std::max(0, h - frameTop));
    lblTipTitle_->setGeometry(2, 2, std::max(0, w - 4), lblTipTitle_->sizeHint().height());
    // bottom() is the last pixel inside the title, hence the 1; the 2 is the gap before the text.
    const int textTop = lblTipTitle_->geometry().bottom() + 1 + 2;
    lblTip_->setGeometry(2, textTop, std::max(0, w - 4), std::max(0, shpTip_->height() - textTop));
    listHeight = h - (shpTip_->height() + kSplitterHeight);
  }
  imgTipSplitter_->setVisible(tipsShown_);
  shpTip_->setVisible(tipsShown_);
  shplv_->setGeometry(0, 0, w, std::max(0, listHeight));
  lv1_->setGeometry(1, 1, std::max(0, w - 2), std::max(0, listHeight - 2));
  const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  // Room for the scroll bar is kept whether it shows or not, so the columns do not jump. A list
  // 216 wide with a bar of 16 gives 100 to each.
  const int column = std::max(5, (lv1_->width() - scrollBar) / 2);
  lv1_->setColumnWidth(0, column);
  lv1_->setColumnWidth(1, column);
  // The editors follow their row.
  const int row = editRow_;
  // The offsets have to match those used when the editors were first shown, or an editor would
  // shift at the next layout.
  if (row >= 0 && fraPropVal_->isVisible()) {
    PlaceEditedLabel(row);
    for (QWidget* editor : {static_cast<QWidget*>(txtPropVal_), static_cast<QWidget*>(cmdColor_)}) {
      if (editor->isVisible()) PlaceOverValue(editor, row, 2, 1);
    }
    if (cbo1_->isVisible()) PlaceOverValue(cbo1_, row, 3, -3);
  }
}

// --- Tips and the context menu -------------------------------------------------------------------

void UnitEdit::ShowTip(int row) {
  if (row < 0 || row >= static_cast<int>(rows_.size()) || !map_) return;
  const Row& r = rows_[static_cast<std::size_t>(row)];
  lblTipTitle_->setText(QString::fromStdString(Trimmed(LabelAt(row))));
  std::string tip;
  try {
    // Gauge headers have no slot, so they must be caught before SlotAt is reached.
    if (r.field.field == Field::kGauge) {
      tip = map_->Configuration().UnitGaugeTip(r.field.index);
      if (tip.empty()) tip = LoadString(kIdNoTipGiven);
    } else if (r.field.field == Field::kAttribute) {
      tip = AttributeTip(r.field.index);
      if (tip.empty()) tip = LoadString(kIdNoTipGiven);
    } else {
      // The string table must hold a fixed row's tip right after its label, at the label's id plus
      // one.
      tip = LoadString(SlotAt(r.slot).labelId + 1);
    }
  } catch (const std::exception&) {
    tip = LoadString(kIdNoTipGiven);
  }
  lblTip_->setText(QString::fromStdString(tip));
  // The title's height comes from its size hint, so the pane is laid out again with the new text.
  Layout();
}

void UnitEdit::OpenPopup() {
  mnuShowTips_->setChecked(tipsShown_);
  pop1_->popup(QCursor::pos());
}

// --- Events of the parts -------------------------------------------------------------------------

bool UnitEdit::SplitterEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton) return false;
      // Moving the focus commits a typed value by way of FocusOut. Without this the HideEditors at
      // the end of the drag would throw it away.
      if (txtPropVal_->hasFocus() || cbo1_->hasFocus()) lv1_->setFocus(Qt::OtherFocusReason);
      dragging_ = true;
      fraSplitter_->setGeometry(imgTipSplitter_->geometry());
      fraSplitter_->show();
      fraSplitter_->raise();
      return true;
    }
    case QEvent::MouseMove: {
      if (!dragging_) return false;
      auto* mouse = static_cast<QMouseEvent*>(event);
      // Only the dark bar moves during the drag; the splitter itself stays put, so its coordinates
      // remain a fixed base. With the splitter at 325, a mouse at y = -25 gives 300.
      const int y = ClampSplitter(imgTipSplitter_->mapToParent(mouse->position().toPoint()).y());
      fraSplitter_->move(0, y);
      return true;
    }
    case QEvent::MouseButtonRelease: {
      if (!dragging_) return false;
      dragging_ = false;
      HideEditors();
      // The inverse of the sum in Layout: a bar dropped at 300 in a grid 400 high gives 97, and
      // Layout finds 400 - 3 - 97 = 300 again.
      tipsHeight_ = std::max(0, height() - kSplitterHeight - fraSplitter_->y());
      Layout();
      fraSplitter_->hide();
      return true;
    }
    default:
      return false;
  }
}

bool UnitEdit::eventFilter(QObject* watched, QEvent* event) {
  if (watched == imgTipSplitter_) return SplitterEvent(event);
  if (watched == txtPropVal_) {
    if (event->type() == QEvent::KeyPress) return TextEditorKey(static_cast<QKeyEvent*>(event));
    // FocusOut is acted on but not swallowed, so the line edit still handles it. edited_ is what
    // separates a commit from Esc and HideEditors, which clear it before they move the focus.
    if (event->type() == QEvent::FocusOut && txtPropVal_->isVisible() && edited_) {
      CommitTextEditor();
    }
    return false;
  }
  if (watched == cbo1_) {
    if (event->type() == QEvent::KeyPress) return ListEditorKey(static_cast<QKeyEvent*>(event));
    return false;
  }
  const bool onTips = watched == shpTip_ || watched == lblTipTitle_ || watched == lblTip_;
  if (onTips && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    OpenPopup();
    // Swallowed, because a click on a label would otherwise travel on to shpTip_, which is watched
    // too, and open the menu a second time.
    return true;
  }
  return false;
}

}  // namespace vkn
