#include "controls.h"

#include "codepage.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QValidator>

#include <utility>

namespace zemlan {

// ---- alignment ------------------------------------------------------------

void AlignHost::Place(QWidget* child, Align align, Anchors anchors) {
  const QRect g = child->geometry();
  entries_.push_back({child, align, anchors, self_->width() - g.right() - 1, self_->height() - g.bottom() - 1});
}

namespace {

// Whether `a` goes before `b` among children aligned to the same edge.
bool GoesBefore(const QWidget* a, const QWidget* b, Align align) {
  switch (align) {
    case Align::Top:
      return a->y() < b->y();
    case Align::Bottom:
      return a->y() + a->height() >= b->y() + b->height();
    case Align::Left:
      return a->x() < b->x();
    case Align::Right:
      return a->x() + a->width() >= b->x() + b->width();
    default:
      return false;
  }
}

AlignHost* HostOf(QWidget* control) { return dynamic_cast<AlignHost*>(control->parentWidget()); }

}  // namespace

void AlignHost::PlaceAligned(Align align, QWidget* moved, QRect& rest) {
  std::vector<QWidget*> order;
  for (const Entry& entry : entries_) {
    if (entry.align != align || entry.child->isHidden()) continue;
    if (entry.child == moved) {
      order.insert(order.begin(), moved);
      continue;
    }
    auto at = order.begin();
    if (at != order.end() && *at == moved) ++at;
    while (at != order.end() && !GoesBefore(entry.child, *at, align)) ++at;
    order.insert(at, entry.child);
  }
  for (QWidget* child : order) {
    switch (align) {
      case Align::Top:
        child->setGeometry(rest.left(), rest.top(), rest.width(), child->height());
        rest.setTop(rest.top() + child->height());
        break;
      case Align::Bottom:
        child->setGeometry(rest.left(), rest.bottom() + 1 - child->height(), rest.width(), child->height());
        rest.setBottom(rest.bottom() - child->height());
        break;
      case Align::Left:
        child->setGeometry(rest.left(), rest.top(), child->width(), rest.height());
        rest.setLeft(rest.left() + child->width());
        break;
      case Align::Right:
        child->setGeometry(rest.right() + 1 - child->width(), rest.top(), child->width(), rest.height());
        rest.setRight(rest.right() - child->width());
        break;
      case Align::Client:
        child->setGeometry(rest);
        break;
      case Align::None:
        break;
    }
  }
}

void AlignHost::PlaceAnchored(const Entry& entry) const {
  QRect g = entry.child->geometry();
  if (entry.anchors.right) {
    const int right = self_->width() - entry.rightMargin;
    if (entry.anchors.left)
      g.setRight(right - 1);
    else
      g.moveRight(right - 1);
  }
  if (entry.anchors.bottom) {
    const int bottom = self_->height() - entry.bottomMargin;
    if (entry.anchors.top)
      g.setBottom(bottom - 1);
    else
      g.moveBottom(bottom - 1);
  }
  entry.child->setGeometry(g);
}

void AlignHost::AlignControls(QWidget* moved) {
  if (aligning_) return;
  QScopedValueRollback<bool> guard(aligning_, true);
  QRect rest = self_->rect().adjusted(inset_, inset_, -inset_, -inset_);
  for (Align align : {Align::Top, Align::Bottom, Align::Left, Align::Right, Align::Client}) {
    PlaceAligned(align, moved, rest);
  }
  for (const Entry& entry : entries_) {
    if (entry.align == Align::None) PlaceAnchored(entry);
  }
}

void SetControlVisible(QWidget* control, bool visible) {
  if (control->isHidden() == !visible) return;
  control->setVisible(visible);
  if (AlignHost* host = HostOf(control)) host->AlignControls(visible ? control : nullptr);
}

void SetControlTop(QWidget* control, int top) {
  control->move(control->x(), top);
  if (AlignHost* host = HostOf(control)) host->AlignControls(control);
}

void SetControlWidth(QWidget* control, int width) {
  control->resize(width, control->height());
  if (AlignHost* host = HostOf(control)) host->AlignControls(control);
}

// ---- panel ----------------------------------------------------------------

TPanel::TPanel(QWidget* parent, const QString& name, bool bevel, const QColor& colour)
    : QWidget(parent), AlignHost(this, bevel ? 1 : 0), bevel_(bevel) {
  setObjectName(name);
  setAccessibleDescription(name);
  SetBackground(this, colour);
}

void TPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  AlignControls();
}

void TPanel::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  if (!bevel_) return;
  // A raised one-pixel bevel: light on the top and left, dark on the bottom and right.
  QPainter painter(this);
  const QRect r = rect();
  painter.setPen(palette().color(QPalette::Light));
  painter.drawLine(r.topLeft(), r.topRight());
  painter.drawLine(r.topLeft(), r.bottomLeft());
  painter.setPen(palette().color(QPalette::Dark));
  painter.drawLine(r.bottomLeft(), r.bottomRight());
  painter.drawLine(r.topRight(), r.bottomRight());
}

// ---- label ----------------------------------------------------------------

TLabel::TLabel(QWidget* parent, const QString& name, const QString& text) : QLabel(text, parent) {
  setObjectName(name);
  setAccessibleDescription(name);
  // Labels show what the operator typed: never interpret it as markup.
  setTextFormat(Qt::PlainText);
  setAutoFillBackground(true);
}

void TLabel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pressed_ = true;
  QLabel::mousePressEvent(event);
  emit MouseDown(event->button());
}

void TLabel::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  if (event->button() == Qt::LeftButton) pressed_ = false;
  QLabel::mouseReleaseEvent(event);
  if (click) emit Click();
}

// A double click is the first press and release (a click), then this event
// in place of the second press, then a release that is no further click.
// Qt's default would turn this event into a second press.
void TLabel::mouseDoubleClickEvent(QMouseEvent* event) {
  pressed_ = false;
  event->accept();
  if (event->button() == Qt::LeftButton) emit DblClick();
}

void TLabel::mouseMoveEvent(QMouseEvent* event) {
  QLabel::mouseMoveEvent(event);
  emit MouseMove(event->buttons(), event->modifiers(), event->globalPosition().toPoint());
}

void TLabel::enterEvent(QEnterEvent* event) {
  QLabel::enterEvent(event);
  emit MouseEnter();
}

void TLabel::leaveEvent(QEvent* event) {
  QLabel::leaveEvent(event);
  emit MouseLeave();
}

// ---- edit -----------------------------------------------------------------

namespace {

// Filters what the user puts into an edit: only the inserted characters are
// looked at, so that a text the program set stays as it is.
class TypedTextFilter : public QValidator {
 public:
  TypedTextFilter(TEdit* edit, bool upperCase) : QValidator(edit), edit_(edit), upperCase_(upperCase) {}

  State validate(QString& input, int& position) const override {
    if (edit_->SettingText()) return Acceptable;
    const QString& before = edit_->PreviousText();
    const auto [prefix, suffix] = UnchangedEnds(before, input, position);
    const qsizetype typedEnd = input.size() - suffix;
    QString inserted;
    for (qsizetype i = prefix; i < typedEnd; ++i) {
      QChar c = input[i];
      if (upperCase_ && IsCp1250Character(c.toUpper())) c = c.toUpper();
      if (IsCp1250Character(c))
        inserted.append(c);
      else if (i < position)
        --position;
    }
    if (inserted.isEmpty() && typedEnd > prefix) {
      // Nothing of what was typed can be held: the keystroke changes nothing,
      // not even the selection it would have replaced.
      input = before;
      position = static_cast<int>(before.size() - suffix);
      return Acceptable;
    }
    input = input.left(prefix) + inserted + input.right(suffix);
    return Acceptable;
  }

 private:
  // How many characters at the front and at the back of `input` were there
  // before. What was typed or pasted ends at the cursor, so the back is the
  // text after the cursor where that is unchanged; else both ends are compared.
  static std::pair<qsizetype, qsizetype> UnchangedEnds(const QString& before, const QString& input, int position) {
    const qsizetype afterCursor = input.size() - position;
    const bool anchored = afterCursor >= 0 && afterCursor <= before.size() &&
                          QStringView(input).right(afterCursor) == QStringView(before).right(afterCursor);
    const qsizetype limit = anchored ? position : input.size();
    qsizetype prefix = 0;
    while (prefix < limit && prefix < before.size() && input[prefix] == before[prefix]) ++prefix;
    if (anchored) return {std::min(prefix, before.size() - afterCursor), afterCursor};
    qsizetype suffix = 0;
    while (suffix < input.size() - prefix && suffix < before.size() - prefix &&
           input[input.size() - 1 - suffix] == before[before.size() - 1 - suffix]) {
      ++suffix;
    }
    return {prefix, suffix};
  }

  TEdit* edit_;
  bool upperCase_;
};

}  // namespace

TEdit::TEdit(QWidget* parent, const QString& name, const QString& text, bool upperCaseTyping)
    : QLineEdit(text, parent), previousText_(text) {
  setObjectName(name);
  setAccessibleDescription(name);
  setFrame(false);
  setValidator(new TypedTextFilter(this, upperCaseTyping));
  connect(this, &QLineEdit::textChanged, this, &TEdit::TextChanged);
}

void TEdit::SetText(const QString& text) {
  // QLineEdit::setText with the same text would still drop the selection,
  // move the cursor to the end and clear the undo history.
  if (text == this->text()) return;
  {
    QScopedValueRollback<bool> guard(settingText_, true);
    setText(text);
  }
}

// The filter compares a typed change with the text before it: that is kept
// here, before the change handler runs and perhaps changes the text again.
void TEdit::TextChanged(const QString& now) {
  // A keystroke that the filter refused whole still reports a change.
  if (now == previousText_) return;
  previousText_ = now;
  if (changeHandler_) changeHandler_();
}

void TEdit::keyPressEvent(QKeyEvent* event) {
  emit KeyDown(event->key(), event->modifiers());
  QLineEdit::keyPressEvent(event);
}

void TEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  const bool comingBack = event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
  if (!(comingBack && focusAwayFromWindow_)) emit Enter();
  focusAwayFromWindow_ = false;
}

void TEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  focusAwayFromWindow_ = event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
}

// ---- looks ----------------------------------------------------------------

void SetBackground(QWidget* control, const QColor& colour) {
  QPalette palette = control->palette();
  palette.setColor(control->backgroundRole(), colour);
  control->setPalette(palette);
  control->setAutoFillBackground(true);
}

void SetTextColour(QWidget* control, const QColor& colour) {
  QPalette palette = control->palette();
  palette.setColor(control->foregroundRole(), colour);
  control->setPalette(palette);
}

QFont MakeFont(const QStringList& families, int pixelHeight, bool bold, bool italic, bool underline) {
  QFont font;
  font.setFamilies(families);
  font.setPixelSize(pixelHeight);
  font.setBold(bold);
  font.setItalic(italic);
  font.setUnderline(underline);
  return font;
}

}  // namespace zemlan
