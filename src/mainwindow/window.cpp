// The window as a whole: moved by the big distance, and closed.
#include "zemlany.h"

#include <QCloseEvent>
#include <QCoreApplication>

namespace zemlan {

void TZemlany::vysledekMouseDown() {
  dragStarted_ = false;
  dragOffset_.reset();
}

void TZemlany::vysledekMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers, QPoint pointer) {
  if (!(buttons & Qt::LeftButton)) return;
  // The window system moves the window as by its title bar; it is asked once
  // per press, since on X11 a request that arrives after the release starts a
  // move with no button held. Where it cannot, the window follows the pointer
  // itself until the button goes up.
  if (!dragStarted_) {
    dragStarted_ = true;
    if (platform_.StartSystemMove(this)) return;
    dragOffset_ = pointer - geometry().topLeft();
  }
  if (dragOffset_) setGeometry(QRect(pointer - *dragOffset_, size()));
}

void TZemlany::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  // Closing the main window ends the program, also while the dialog is open.
  if (event->isAccepted()) QCoreApplication::quit();
}

}  // namespace zemlan
