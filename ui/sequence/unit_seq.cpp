/*
 * Builds the editor's two list views and stands between them and the sequence model. Commands and
 * setters become calls on the model; its reports come back through the listener methods, which
 * pick the list by number and pass them on. A command therefore changes no view directly. The
 * second list and the mark pictures exist only after UIInit, which has to follow the constructor.
 * Once Detach has cleared sequences_, the methods that call the model do nothing or return a
 * default.
 */
#include "ui/sequence/unit_seq.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QStyle>
#include <cstring>

#include "simulation/sequence_model.h"
#include "ui/commands/command_ids.h"
#include "ui/dialogs/localize_form.h"
#include "ui/icons/sequence_marks.h"
#include "ui/sequence/sequence_list_view.h"

namespace vkn {
namespace {

QPixmap PixmapOf(const icons::Icon& icon) {
  QImage image(icons::Icon::kSize, icons::Icon::kSize, QImage::Format_ARGB32);
  for (int y = 0; y < icons::Icon::kSize; ++y) {
    // Copied row by row because each scan line of the image is addressed on its own; row y starts
    // at element y * kSize. The pixels must be 32-bit values laid out as Format_ARGB32 expects.
    std::memcpy(image.scanLine(y), &icon.pixels[static_cast<std::size_t>(y * icons::Icon::kSize)],
                icons::Icon::kSize * sizeof(std::uint32_t));
  }
  return QPixmap::fromImage(image);
}

}  // namespace

UnitSeq::UnitSeq(SequenceModel& sequences, QWidget* parent)
    : QWidget(parent), sequences_(&sequences) {
  setObjectName("UnitSeq1");
  // The control's background shows as a one-pixel frame round the list.
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, palette.color(QPalette::Dark));
  setPalette(palette);
  // The other slot stays null until UIInit, which is why the listener methods test the pointer
  // they get from List.
  lists_[kDefaultSequence] = MakeList(kDefaultSequence);
  sequences.SetListener(this);
}

UnitSeq::~UnitSeq() {
  // Without this the model would go on reporting to a destroyed view. After Detach the pointer is
  // null and the listener is already off.
  if (sequences_) sequences_->SetListener(nullptr);
}

void UnitSeq::Detach() {
  if (!sequences_) return;
  sequences_->SetListener(nullptr);
  sequences_ = nullptr;
  for (SequenceListView* list : lists_) {
    if (list) list->Detach();
  }
}

SequenceListView* UnitSeq::MakeList(int index) {
  auto* list = new SequenceListView(*sequences_, index, this);
  // One pixel stays free on each side: a width of 200 gives a list 198 wide. A width of 1 would
  // give -1, which the lower bound turns into 0.
  list->setGeometry(1, 1, std::max(0, width() - 2), std::max(0, height() - 2));
  connect(list, &SequenceListView::ContextMenuRequested, this, &UnitSeq::ContextMenu);
  connect(list, &SequenceListView::InsertMenuRequested, this, &UnitSeq::InsertMenu);
  return list;
}

void UnitSeq::UIInit() {
  if (!sequences_) return;
  // The test keeps a second UIInit from making another list.
  if (!lists_[kCurrentSequence]) lists_[kCurrentSequence] = MakeList(kCurrentSequence);
  QPixmap blank(icons::Icon::kSize, icons::Icon::kSize);
  blank.fill(Qt::transparent);
  pictures_[kMarkPlain] = QIcon(blank);
  for (int picture = 1; picture <= icons::kSequenceMarkPictures; ++picture) {
    pictures_[static_cast<std::size_t>(picture)] =
        QIcon(PixmapOf(*icons::SequenceMarkPicture(picture)));
  }
  // The current mark is painted over the breakpoint mark. The block ends the painter before the
  // pixmap is made into an icon.
  QPixmap both = PixmapOf(*icons::SequenceMarkPicture(kMarkBreakpoint));
  {
    QPainter painter(&both);
    painter.drawPixmap(0, 0, PixmapOf(*icons::SequenceMarkPicture(kMarkCurrent)));
  }
  pictures_[kMarkCurrentBreakpoint] = QIcon(both);
  // Both lists exist by now, so no null test is needed. They are handed the address of the member
  // array, not a copy.
  for (SequenceListView* list : lists_) {
    list->ListModel()->SetPictures(&pictures_);
    list->SetStyle(sequences_->ViewMode());
  }
  LocalizeForm(this);
  SetActiveView(kDefaultSequence);
  // The model kept its view while no view listened.
  ActiveViewChanged(sequences_->ActiveView());
}

SequenceListView* UnitSeq::List(int index) const {
  // Checked before the cast, which would turn -1 into a huge index. The result can still be null,
  // for list 1 before UIInit.
  if (index != kDefaultSequence && index != kCurrentSequence) return nullptr;
  return lists_[static_cast<std::size_t>(index)];
}

SequenceListView* UnitSeq::ActiveList() const {
  return sequences_ ? List(sequences_->ActiveView()) : nullptr;
}

int UnitSeq::ActiveView() const {
  return sequences_ ? sequences_->ActiveView() : kDefaultSequence;
}

void UnitSeq::SetActiveView(int index) {
  if (sequences_) sequences_->SetActiveView(index);
}

void UnitSeq::SetViewMode(int mode) {
  if (sequences_) sequences_->SetViewMode(mode);
}

void UnitSeq::ExecuteCommand(int id) {
  if (!sequences_) return;
  SequenceModel& s = *sequences_;
  switch (id) {
    case cmd::kSeqEditView:
      // Returning the call compiles only because these operations are void; one that has a result
      // needs a return of its own, the form the insert cases use.
      return s.SetActiveView(kDefaultSequence);
    case cmd::kSeqRunView:
      return s.SetActiveView(kCurrentSequence);
    case cmd::kMoveItemUp:
      return s.MoveItem(-1);
    case cmd::kMoveItemDown:
      return s.MoveItem(1);
    case cmd::kToggleBreakPoint:
      return s.ToggleBreakPoint();
    case cmd::kClearBreakPoints:
      return s.ClearBreakPoints();
    case cmd::kBeginTurnBreak:
      return s.SetBeginTurnBreak(!s.BeginTurnBreak());
    case cmd::kEndTurnBreak:
      return s.SetEndTurnBreak(!s.EndTurnBreak());
    case cmd::kEnableDisableItem:
      return s.EnableDisableItem();
    case cmd::kJumpToSelected:
      return s.JumpToSelected();
    case cmd::kViewModeList:
      return s.SetViewMode(kSeqViewList);
    case cmd::kViewModeDetails:
      return s.SetViewMode(kSeqViewReport);
    case cmd::kInsertUnitAttack:
      s.InsertAction(kInsertUnitAttack);
      return;
    case cmd::kInsertTeamAttack:
      s.InsertAction(kInsertTeamAttack);
      return;
    case cmd::kInsertNextTurn:
      s.InsertAction(kInsertNextTurn);
      return;
    default:
      return;
  }
}

void UnitSeq::SetMapStarted(bool started) {
  mapStarted_ = started;
  // Resizes before the start were skipped by resizeEvent, so the lists catch up with the present
  // size here.
  if (started) LayoutLists();
}

void UnitSeq::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (mapStarted_) LayoutLists();
}

void UnitSeq::LayoutLists() {
  const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  for (SequenceListView* list : lists_) {
    if (!list) continue;
    list->setGeometry(1, 1, std::max(0, width() - 2), std::max(0, height() - 2));
    // With a width of 300 and scroll bars 16 wide, the column gets 300 - 32 - 4 = 264.
    list->SetColumnWidth(std::max(0, width() - 2 * scrollBar - 4));
  }
}

// --- SequenceListener ----------------------------------------------------------------------------

void UnitSeq::ListReset(int list) {
  // A report for a list that does not exist, such as list 1 before UIInit, is dropped here and in
  // the methods below.
  if (SequenceListView* view = List(list)) view->ListReset();
}

void UnitSeq::ItemInserted(int list, int index) {
  if (SequenceListView* view = List(list)) view->ItemInserted(index);
}

void UnitSeq::ItemRemoved(int list, int index) {
  if (SequenceListView* view = List(list)) view->ItemRemoved(index);
}

void UnitSeq::ItemChanged(int list, int index) {
  if (SequenceListView* view = List(list)) view->ItemChanged(index);
}

void UnitSeq::ScrollIntoView(int list, int index) {
  if (SequenceListView* view = List(list)) view->ScrollIntoView(index);
}

// The list shown takes over the focus the hidden one had.
void UnitSeq::ActiveViewChanged(int view) {
  bool hadFocus = false;
  for (SequenceListView* list : lists_) {
    if (list && list->List() != view) {
      // The focus has to be read before hide(), because a hidden widget loses it.
      hadFocus = hadFocus || list->hasFocus();
      list->hide();
    }
  }
  if (SequenceListView* shown = List(view)) {
    shown->show();
    if (hadFocus) shown->setFocus(Qt::OtherFocusReason);
  }
}

void UnitSeq::ViewModeChanged(int mode) {
  for (SequenceListView* list : lists_) {
    if (list) list->SetStyle(mode);
  }
}

void UnitSeq::LabelEditRequested(int list, int index) {
  if (SequenceListView* view = List(list)) view->EditLabel(index);
}

}  // namespace vkn
