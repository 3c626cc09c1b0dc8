/*
 * Runs the profile window: it reads the fields, has a ProfileCalculator work out the profile and
 * shows the answer as a chart and a verdict. Changes to the fields or the folder go through
 * RecalculateSoon, which gathers them, to Recalculate, where FieldsJob yields either a job or the
 * text of a problem. The answer comes back by callback to ShowAnswer. Two timers stand beside this
 * path: one admits that a calculation is taking long, the other looks for changes in the folder
 * while the window is shown. Changed tells listeners that BlockedStretches may now give something
 * else.
 */
#include "profile_window.h"

#include "codepage.h"
#include "ini_file.h"
#include "placement.h"
#include "platform.h"
#include "profile_calculator.h"
#include "profile_export.h"
#include "profile_input.h"
#include "profile_view.h"
#include "settings_table.h"
#include "window_settings.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <variant>

namespace zemlan {
namespace {

// Whether the text of a field is a value the profile takes for `field`.
bool Allowed(const QString& text, double terrain::ProfileRequest::*field) {
  // ReadFactor is used for every field here, as in FieldsJob, so a text is judged for storing by
  // the same reading as for the profile.
  const std::optional<double> value = profile::ReadFactor(text);
  if (!value) return false;
  // The request exists only to be judged: two fixed places kDegree apart, the other members at
  // their defaults, and the one value under test set through the member pointer.
  terrain::ProfileRequest request{{0, 0}, {0, kDegree}};
  request.*field = *value;
  return !terrain::RequestProblem(request);
}

QLineEdit* NewField(QWidget* parent, const QString& name, int width) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setAccessibleDescription(name);
  edit->setMinimumWidth(width);
  return edit;
}

QLabel* NewLabel(QWidget* parent, const QString& name, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setAccessibleDescription(name);
  return label;
}

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

// Typing waits this long before the profile is drawn anew: the main window
// shows the key first, and a burst of keys costs one profile.
constexpr int kRecalculationDelayMs = 40;
// A profile not answered by then is told as being calculated.
constexpr int kCalculatingShownAfterMs = 250;
// How often the folder is looked at while nothing is typed.
constexpr int kRecheckMs = 5000;

// A text as the settings file holds it, where Windows-1250 can hold it.
void StoreText(IniChanges& changes, const IniSetting<std::string_view>& setting, const QString& text) {
  // Characters outside the code page do not survive the way there and back, so the texts differ
  // and the setting is left as it was.
  if (FromCp1250(ToCp1250(text)) == text) changes.Set(setting, ToCp1250(text));
}

// The dialog opens beside the folder chosen, not in it: listing a folder of
// 100,000 files stalls Qt's dialog for seconds, and the folder itself is then
// the one to pick again.
QString StartOf(const QString& folder) {
  if (folder.isEmpty()) return {};
  // Gives the parent: for "D:/dem/srtm" the dialog opens in "D:/dem".
  return QFileInfo(folder).absolutePath();
}

}  // namespace

ProfileWindow::ProfileWindow(ProfileOwner& owner)
    : QWidget(nullptr, Qt::Window),
      owner_(owner),
      calculator_(std::make_unique<profile::ProfileCalculator>(
          this, [this](const profile::ProfileAnswer& answer) { ShowAnswer(answer); })) {
  setObjectName(QStringLiteral("Profil"));
  setAccessibleDescription(objectName());
  setWindowTitle(QStringLiteral("Profil"));
  // The widgets must exist before the settings are read into them below, and the calculator, made
  // in the initialiser list, before SetFolder, which reaches it through RecalculateSoon.
  CreateFields();
  calculating_ = new QTimer(this);
  calculating_->setSingleShot(true);
  calculating_->setInterval(kCalculatingShownAfterMs);
  connect(calculating_, &QTimer::timeout, this, &ProfileWindow::ShowCalculating);
  recheck_ = new QTimer(this);
  recheck_->setInterval(kRecheckMs);
  connect(recheck_, &QTimer::timeout, this, &ProfileWindow::Recheck);
  const IniFile ini(owner_.platform().SettingsFile());
  ownHeight_->setText(ReadText(ini, settings::kProfileOwnHeight));
  otherHeight_->setText(ReadText(ini, settings::kProfileOtherHeight));
  frequency_->setText(ReadText(ini, settings::kProfileFrequency));
  k_->setText(ReadText(ini, settings::kProfileK));
  SetFolder(ReadText(ini, settings::kProfileFolder));
  PlaceFromSettings();
  // Connected only after the stored texts are in, so that loading them does not count as typing.
  for (QLineEdit* edit : {own_, other_, ownHeight_, otherHeight_, frequency_, k_}) {
    connect(edit, &QLineEdit::textChanged, this, &ProfileWindow::RecalculateSoon);
  }
  connect(folderButton_, &QPushButton::clicked, this, &ProfileWindow::ChooseFolder);
  connect(view_, &profile::ProfileView::Readout, readout_, &QLabel::setText);
  auto* save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
  save->setObjectName(QStringLiteral("profilUlozit"));
  connect(save, &QShortcut::activated, this, &ProfileWindow::SavePictureAs);
}

// Defined here, where ProfileCalculator is a complete type, as its owning pointer needs to delete
// it.
ProfileWindow::~ProfileWindow() = default;

void ProfileWindow::CreateFields() {
  own_ = NewField(this, QStringLiteral("profilVlastni"), 110);
  other_ = NewField(this, QStringLiteral("profilProtistanice"), 110);
  ownHeight_ = NewField(this, QStringLiteral("profilVyska1"), 50);
  otherHeight_ = NewField(this, QStringLiteral("profilVyska2"), 50);
  frequency_ = NewField(this, QStringLiteral("profilKmitocet"), 60);
  k_ = NewField(this, QStringLiteral("profilK"), 50);
  folderButton_ = new QPushButton(QStringLiteral("Výšková data…"), this);
  folderButton_->setObjectName(QStringLiteral("profilData"));
  folderButton_->setAccessibleDescription(folderButton_->objectName());
  folderLabel_ = NewLabel(this, QStringLiteral("profilSlozka"), {});
  view_ = new profile::ProfileView(this);
  readout_ = NewLabel(this, QStringLiteral("profilUkazatel"), {});
  verdict_ = NewLabel(this, QStringLiteral("profilVerdikt"), {});
  verdict_->setWordWrap(true);
  verdict_->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* fields = new QGridLayout;
  // Each column of the form takes two of the grid, label and field: form column 2 fills grid
  // columns 4 and 5, which leaves column 6 for the folder.
  const auto add = [&](int row, int column, const QString& text, QWidget* field) {
    fields->addWidget(new QLabel(text, this), row, column * 2);
    fields->addWidget(field, row, column * 2 + 1);
  };
  add(0, 0, QStringLiteral("Vlastní stanice:"), own_);
  add(0, 1, QStringLiteral("Anténa (m):"), ownHeight_);
  add(0, 2, QStringLiteral("Kmitočet (MHz):"), frequency_);
  add(1, 0, QStringLiteral("Protistanice:"), other_);
  add(1, 1, QStringLiteral("Anténa (m):"), otherHeight_);
  add(1, 2, QStringLiteral("k:"), k_);
  fields->addWidget(folderButton_, 0, 6);
  fields->addWidget(folderLabel_, 1, 6);
  fields->setColumnStretch(6, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  // The stretch gives spare height to the chart; the readout and the verdict take only what their
  // text needs.
  layout->addWidget(view_, 1);
  layout->addWidget(readout_);
  layout->addWidget(verdict_);
}

void ProfileWindow::Open() {
  FollowOwner();
  show();
  raise();
  activateWindow();
  // Asked for explicitly because setText emits nothing when the locators are unchanged: a window
  // opened again for the same pair would otherwise keep its old chart, whatever was typed while it
  // was closed.
  RecalculateSoon();
}

// Overwrites whatever was typed into the two places. Both changes end in a single calculation,
// since RecalculateSoon queues only one.
void ProfileWindow::FollowOwner() {
  const auto [own, other] = owner_.PairLocators();
  own_->setText(own);
  other_->setText(other);
}

void ProfileWindow::SetFolder(const QString& folder) {
  folder_ = folder;
  folderLabel_->setText(folder_.isEmpty() ? QStringLiteral("složka výškových dat není zvolena") : folder_);
  RecalculateSoon();
}

void ProfileWindow::ChooseFolder() {
  const QString folder = QFileDialog::getExistingDirectory(
      this, QStringLiteral("Složka výškových dat (SRTM .hgt, GeoTIFF)"), StartOf(folder_));
  if (!folder.isEmpty()) SetFolder(folder);
}

void ProfileWindow::RecalculateSoon() {
  // What was asked before no longer fits the fields.
  calculator_->Forget();
  // Later keys do not prolong the wait, and the fields are read only when it ends. Keys at 0, 15
  // and 30 ms give one calculation at about 40 ms, with the last text.
  if (recalculationQueued_) return;
  recalculationQueued_ = true;
  // With the window as its context the call is dropped if the window is destroyed first.
  QTimer::singleShot(kRecalculationDelayMs, this, [this] {
    recalculationQueued_ = false;
    Recalculate();
  });
}

// Gives a job only when each field can be used, otherwise the words for the first problem found:
// the places first, then the numbers in the table's order, last what RequestProblem finds in the
// whole request.
std::variant<profile::ProfileJob, QString> ProfileWindow::FieldsJob() const {
  const std::optional<profile::NamedPlace> own = profile::ReadPlace(own_->text());
  const std::optional<profile::NamedPlace> other = profile::ReadPlace(other_->text());
  // If the own place was read, the other one must be at fault; when both are wrong the own is
  // named first.
  if (!own || !other) return profile::NotAPlaceMessage(own ? other_->text() : own_->text());
  terrain::ProfileRequest request{own->place, other->place};
  const struct {
    const QLineEdit* edit;
    double terrain::ProfileRequest::*field;
    const char16_t* name;
  } numbers[] = {{ownHeight_, &terrain::ProfileRequest::ownAntennaMetres, u"výška antény vlastní stanice"},
                 {otherHeight_, &terrain::ProfileRequest::otherAntennaMetres, u"výška antény protistanice"},
                 {frequency_, &terrain::ProfileRequest::frequencyMHz, u"kmitočet"},
                 {k_, &terrain::ProfileRequest::k, u"k"}};
  for (const auto& number : numbers) {
    const std::optional<double> read = profile::ReadFactor(number.edit->text());
    // Asked before the failed reading, so that an empty field gets its own message and not one
    // quoting an empty text.
    if (number.edit->text().trimmed().isEmpty()) {
      return QStringLiteral(
                 "Pole %1 je prázdné: zadej číslo (výšky antén 0 až 10000 m, kmitočet 1 až 1000000 MHz, "
                 "k 0,1 až 100).")
          .arg(QString::fromUtf16(number.name));
    }
    if (!read) {
      return QStringLiteral(
                 "„%1“ není číslo (%2). Výšky antén (0 až 10000 m), kmitočet (1 až 1000000 MHz) a k "
                 "(0,1 až 100) musí být čísla (desetinná čárka platí, k i zlomek jako 4/3).")
          .arg(number.edit->text(), QString::fromUtf16(number.name));
    }
    request.*number.field = *read;
  }
  if (const std::optional<std::string> wrong = terrain::RequestProblem(request)) return Text(*wrong);
  return profile::ProfileJob{folder_, request, {own->name, other->name}};
}

void ProfileWindow::Recalculate() {
  // A closed window is drawn when it opens again, not at every key typed meanwhile.
  if (!isVisible()) return;
  std::variant<profile::ProfileJob, QString> job = FieldsJob();
  if (const QString* problem = std::get_if<QString>(&job)) return ShowProblem(*problem);
  // Holds Recheck back until ShowAnswer or ShowProblem clears it.
  awaiting_ = true;
  calculator_->Calculate(std::get<profile::ProfileJob>(std::move(job)));
  // An answer within kCalculatingShownAfterMs stops this timer, so a quick result replaces the old
  // chart directly, without a flash of the waiting text.
  calculating_->start();
}

// Tiles may come into the folder while nothing is typed (a download): the
// profile shown is read again where the folder changed.
void ProfileWindow::Recheck() {
  if (recalculationQueued_ || awaiting_ || !isVisible() || folder_.isEmpty()) return;
  std::variant<profile::ProfileJob, QString> job = FieldsJob();
  // A problem in the fields is passed over here, because Recalculate is what reports it.
  if (auto* fields = std::get_if<profile::ProfileJob>(&job)) {
    // Neither awaiting_ nor the calculating_ timer is set for this job, so the profile on show
    // stays in place while the folder is looked at.
    fields->onlyIfChanged = true;
    calculator_->Calculate(std::move(*fields));
  }
}

void ProfileWindow::ShowProblem(const QString& problem) {
  // An answer still under way belongs to earlier fields and must not replace the message.
  calculator_->Forget();
  awaiting_ = false;
  calculating_->stop();
  view_->Show(std::nullopt, {}, problem);
  verdict_->setText(problem);
  emit Changed();
}

// A profile that takes long (a big folder read for the first time) is not
// left standing for fields it no longer fits.
void ProfileWindow::ShowCalculating() {
  const QString text = QStringLiteral("Počítám profil…");
  // Only the display changes: the job goes on and awaiting_ stays set, so the answer still reaches
  // ShowAnswer.
  view_->Show(std::nullopt, {}, text);
  verdict_->setText(text);
  emit Changed();
}

void ProfileWindow::ShowAnswer(const profile::ProfileAnswer& answer) {
  awaiting_ = false;
  calculating_->stop();
  verdict_->setText(answer.lines.join(u'\n'));
  // The view takes the new profile before Changed is emitted, as a listener may ask for
  // BlockedStretches at once and that reads the view. An answer without a profile leaves the chart
  // blank, and its lines stand in the verdict.
  view_->Show(answer.profile, answer.names, {});
  emit Changed();
}

std::vector<std::vector<SpherePoint>> ProfileWindow::BlockedStretches() const {
  // A hidden window yields nothing even though the view keeps its profile, which is why hideEvent
  // emits Changed.
  if (!isVisible() || !view_->profile()) return {};
  return terrain::BlockedStretches(*view_->profile());
}

void ProfileWindow::SavePictureAs() {
  if (!view_->profile()) return;
  const QString path =
      QFileDialog::getSaveFileName(this, QStringLiteral("Uložit profil"), QStringLiteral("profil.png"),
                                   QStringLiteral("Obrázek PNG (*.png);;Kresba SVG (*.svg);;Dokument PDF (*.pdf)"));
  if (path.isEmpty()) return;
  // The path is judged before anything is written; SaveProfile runs only when no problem was
  // found, and a message from either goes to the operator.
  std::optional<QString> wrong = profile::ProfileFileProblem(path, false);
  if (!wrong) wrong = profile::SaveProfile(path, *view_->profile(), view_->names());
  if (wrong) owner_.platform().ShowError(*wrong);
}

void ProfileWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void ProfileWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The folder is watched only between showing and hiding; hideEvent stops the timer.
  recheck_->start();
}

void ProfileWindow::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  recheck_->stop();
  emit Changed();
}

void ProfileWindow::PlaceFromSettings() {
  const IniFile ini(owner_.platform().SettingsFile());
  PlaceStoredWindow(*this, ini.Read(settings::kProfileLeft), ini.Read(settings::kProfileTop),
                    ini.Read(settings::kProfileWidth), ini.Read(settings::kProfileHeight));
}

// Only gathers values into `changes`. The two locators are not among them, since Open takes them
// from the owner each time.
void ProfileWindow::StoreSettings(IniChanges& changes) const {
  changes.Set(settings::kProfileLeft, x());
  changes.Set(settings::kProfileTop, y());
  changes.Set(settings::kProfileWidth, width());
  changes.Set(settings::kProfileHeight, height());
  StoreText(changes, settings::kProfileFolder, folder_);
  // A value the profile refused keeps the one stored before.
  const auto storeAllowed = [&changes](const auto& setting, const QLineEdit* edit,
                                       double terrain::ProfileRequest::*field) {
    // The text is stored as typed, not the number read from it: "4/3" for k comes back as "4/3"
    // and not as 1.333.
    if (Allowed(edit->text(), field)) StoreText(changes, setting, edit->text());
  };
  storeAllowed(settings::kProfileOwnHeight, ownHeight_, &terrain::ProfileRequest::ownAntennaMetres);
  storeAllowed(settings::kProfileOtherHeight, otherHeight_, &terrain::ProfileRequest::otherAntennaMetres);
  storeAllowed(settings::kProfileFrequency, frequency_, &terrain::ProfileRequest::frequencyMHz);
  storeAllowed(settings::kProfileK, k_, &terrain::ProfileRequest::k);
}

}  // namespace zemlan
