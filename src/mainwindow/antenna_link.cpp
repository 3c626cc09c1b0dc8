// The main window's side of the antenna: Ctrl+T and the course label's
// context menu turn it to the shown course, Esc stops it, the course label
// shows where it points, and the dialog "Rotátor" chooses the rotator.
#include "antenna.h"
#include "rotator_dialog.h"
#include "settings_failure.h"
#include "zemlany.h"

#include <QMenu>
#include <QShortcut>

namespace zemlan {
namespace {

// The antenna's part of the course label, small under the course.
constexpr int kHeadingPointSize = 9;

QString HeadingText(double heading) { return QStringLiteral("anténa ") + rotator::CompassText(heading); }

}  // namespace

// The slots below use antenna_ and stopAntenna_ without a null check, so this must run before a
// course is shown or a turn is asked for.
void TZemlany::ConnectAntenna() {
  antenna_ = new Antenna(this);
  connect(antenna_, &Antenna::Changed, this, &TZemlany::ShowAntenna);
  connect(antenna_, &Antenna::Tell, this, &TZemlany::SetHintInTwoSteps);
  connect(antenna_, &Antenna::Arrived, this, [this](int course) {
    SetHintInTwoSteps(QStringLiteral("  Anténa míří na %1°.").arg(course));
    spoken_.Say(QStringLiteral("anténa na %1 stupních").arg(course));
  });
  auto* turn = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_T), this);
  turn->setObjectName(QStringLiteral("natocitZkratka"));
  connect(turn, &QShortcut::activated, this, &TZemlany::TurnAntenna);
  stopAntenna_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  stopAntenna_->setObjectName(QStringLiteral("zastavitZkratka"));
  // Esc is taken only during a turn: ShowAntenna switches this shortcut with turning() at each
  // change, so at other times the key stays free for other uses.
  stopAntenna_->setEnabled(false);
  connect(stopAntenna_, &QShortcut::activated, antenna_, &Antenna::Stop);
  azimut->setContextMenuPolicy(Qt::CustomContextMenu);
  // The signal gives the point in the label's own coordinates, while QMenu::exec needs screen
  // coordinates.
  connect(azimut, &QWidget::customContextMenuRequested, this,
          [this](QPoint place) { AntennaMenu(azimut->mapToGlobal(place)); });
}

// Both forms of the course are kept, because ShowAntenna also runs when only the antenna changes
// and must then rebuild the whole label.
void TZemlany::ShowCourse(const PairAnswer& answer) {
  courseText_ = answer.course;
  courseDegrees_ = answer.degrees;
  ShowAntenna();
}

// "118° · anténa 87°" while a rotator is set; the course alone otherwise.
void TZemlany::ShowAntenna() {
  stopAntenna_->setEnabled(antenna_->turning());
  const std::optional<double> heading = antenna_->heading();
  if (!antenna_->address() || !heading) {
    // The label may still be in rich text from an earlier heading, so the format is set back along
    // with the text.
    azimut->setTextFormat(Qt::PlainText);
    azimut->setText(courseText_);
    azimut->setAccessibleName(QString());
  } else {
    azimut->setTextFormat(Qt::RichText);
    azimut->setText(QStringLiteral("%1<br><span style=\"font-size:%2pt; font-weight:normal\">%3</span>")
                        .arg(courseText_.toHtmlEscaped())
                        .arg(kHeadingPointSize)
                        .arg(HeadingText(*heading)));
    // A screen reader gets the same content without the markup; with no course the separator is
    // left out too.
    azimut->setAccessibleName(courseText_.isEmpty() ? HeadingText(*heading)
                                                    : courseText_ + QStringLiteral(" · ") + HeadingText(*heading));
  }
  // Comes on every path, as MapContents draws the beam from the same address and heading.
  ShowOnMap();
}

// Not a plain query: when no rotator is set it also puts the advice in the hint line.
bool TZemlany::RotatorSet() {
  if (antenna_->address()) return true;
  SetHintInTwoSteps(QStringLiteral("  Rotátor není nastaven: vyber ho v nabídce azimutu (pravé tlačítko myši)."));
  return false;
}

// The rotator is checked first, so its absence is told even when there is no course; a missing
// course alone does nothing.
void TZemlany::TurnAntenna() {
  if (RotatorSet() && courseDegrees_) TurnAntennaTowards(*courseDegrees_);
}

void TZemlany::TurnAntennaTowards(double course) {
  if (RotatorSet()) antenna_->TurnTo(course);
}

// Returns true only if a turn was under way, so a caller can tell whether the request had anything
// to stop.
bool TZemlany::StopAntenna() {
  if (!antenna_->turning()) return false;
  antenna_->Stop();
  return true;
}

void TZemlany::AntennaMenu(QPoint place) {
  QMenu menu(this);
  menu.setObjectName(QStringLiteral("azimutMenu"));
  if (antenna_->address() && courseDegrees_) {
    menu.addAction(QStringLiteral("Natočit anténu na %1°").arg(*courseDegrees_), this, &TZemlany::TurnAntenna)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
  }
  if (antenna_->turning()) {
    menu.addAction(QStringLiteral("Zastavit anténu"), antenna_, &Antenna::Stop)->setShortcut(Qt::Key_Escape);
  }
  menu.addAction(QStringLiteral("Rotátor…"), this, &TZemlany::OpenRotatorDialog);
  menu.addAction(QStringLiteral("Profil terénu…"), this, &TZemlany::OpenProfile)
      ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  menu.exec(place);
}

void TZemlany::OpenRotatorDialog() {
  // open() returns at once, so the dialog must outlive this method: it is on the heap and deletes
  // itself when closed.
  auto* dialog = new RotatorDialog(this, antenna_->address(), antenna_->beamWidth());
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QDialog::accepted, this, [this, dialog] {
    QString problem;
    // Choose comes before AddSettings, which writes what the antenna then holds.
    antenna_->Choose(*dialog->ShownRotator(&problem), dialog->BeamWidth());
    IniChanges changes;
    antenna_->AddSettings(changes);
    try {
      IniFile(platform_.SettingsFile()).Write(changes);
    } catch (const IniWriteError& refused) {
      // The chosen rotator stays in use though it was not saved; AddOwnSettings adds it again when
      // the window is destroyed.
      ReportFailure(platform_, SaveFailureMessage(QStringLiteral("Nastavení rotátoru"), refused));
    }
  });
  dialog->open();
}

}  // namespace zemlan
