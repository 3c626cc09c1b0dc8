// The small widget layer the windows are built from: panels that align their
// children to an edge or let them fill the rest, labels with click and hover
// events, and edits whose change handler runs inside a change of their text.
#pragma once

#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <functional>
#include <vector>

namespace zemlan {

enum class Align { None, Top, Bottom, Left, Right, Client };

struct Anchors {
  bool left = true;
  bool top = true;
  bool right = false;
  bool bottom = false;
};

// A container that places its aligned children in its client rectangle:
// top bands by their top edges, bottom bands by their bottom edges (the lowest
// at the bottom), left and right ones likewise, then one filling the rest.
// Anchored children keep their distances to the anchored edges. Hidden
// children take no room.
class AlignHost {
 public:
  virtual ~AlignHost() = default;

  // Registers a child already placed at its design geometry.
  void Place(QWidget* child, Align align, Anchors anchors = {});
  // Lays the children out again; `moved` (if any) is placed first among its
  // alignment, as the child whose move or showing asked for the layout.
  void AlignControls(QWidget* moved = nullptr);

 protected:
  explicit AlignHost(QWidget* self, int inset = 0) : self_(self), inset_(inset) {}

 private:
  struct Entry {
    QWidget* child;
    Align align;
    Anchors anchors;
    int rightMargin;
    int bottomMargin;
  };
  void PlaceAligned(Align align, QWidget* moved, QRect& rest);
  void PlaceAnchored(const Entry& entry) const;

  QWidget* self_;
  int inset_;
  std::vector<Entry> entries_;
  bool aligning_ = false;
};

// Shows or hides a control and lets its container lay out again.
void SetControlVisible(QWidget* control, bool visible);
// Moves a control's top edge and lets its container lay out again.
void SetControlTop(QWidget* control, int top);
// Sets a control's width and lets its container lay out again.
void SetControlWidth(QWidget* control, int width);

class TPanel : public QWidget, public AlignHost {
 public:
  TPanel(QWidget* parent, const QString& name, bool bevel, const QColor& colour);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  bool bevel_;
};

class TLabel : public QLabel {
  Q_OBJECT
 public:
  TLabel(QWidget* parent, const QString& name, const QString& text);

 signals:
  void Click();
  void DblClick();
  // A mouse button went down on the label.
  void MouseDown(Qt::MouseButton button);
  void MouseEnter();
  void MouseLeave();
  // The pointer moved over the label; `pointer` is in screen coordinates.
  void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint pointer);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  bool pressed_ = false;
};

// A single-line edit. Its text may hold only characters that Windows-1250 can
// hold; with `upperCaseTyping` the letters a user types or pastes become
// capitals, while a text set by the program stays as it is set.
class TEdit : public QLineEdit {
  Q_OBJECT
 public:
  TEdit(QWidget* parent, const QString& name, const QString& text, bool upperCaseTyping = false);

  // Sets the text from the program: the change handler runs inside this call
  // when the text differs, and not at all when it does not. A failure of the
  // change handler comes out of this call.
  void SetText(const QString& text);

  // The change handler runs inside every change of the text, typed or set.
  template <typename Receiver>
  void OnChange(Receiver* receiver, void (Receiver::*handler)()) {
    changeHandler_ = [receiver, handler] { (receiver->*handler)(); };
  }

  bool SettingText() const { return settingText_; }
  const QString& PreviousText() const { return previousText_; }

 signals:
  // A key went down in the edit, before the edit itself handles it.
  void KeyDown(int key, Qt::KeyboardModifiers modifiers);
  // The edit became the window's focused control: by Tab, by mouse, from the
  // program, or at the window's first activation. The focus coming back to
  // it when the window is activated again or a popup menu closes is no entry.
  void Enter();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void TextChanged(const QString& now);

  bool settingText_ = false;
  // The keyboard focus left for another window or a popup, not another control.
  bool focusAwayFromWindow_ = false;
  QString previousText_;
  std::function<void()> changeHandler_;
};

// The frame that outer window sizes and positions count with. It is the
// design's frame, not the window manager's: the settings are read before the
// window manager has framed the window, and one fixed frame makes the stored
// geometry come back exactly at the next start.
inline constexpr QMargins kWindowFrame{4, 23, 4, 4};

void SetBackground(QWidget* control, const QColor& colour);
void SetTextColour(QWidget* control, const QColor& colour);

// A font by family with stand-ins, its size a character height in pixels.
QFont MakeFont(const QStringList& families, int pixelHeight, bool bold, bool italic = false, bool underline = false);

}  // namespace zemlan
