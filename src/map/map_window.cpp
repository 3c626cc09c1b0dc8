/*
 * Runs the map window: it follows the main window's locators, loads contest logs on threads of
 * their own and passes clicks, keys and menu choices to the view or the owner. Scenes reach the
 * view through FollowOwner, which skips an input equal to the last one followed; code that changes
 * the log or the status therefore resets followed_ before calling it. Each load of logs carries a
 * number from lastLoad_, and its result counts only while that number is the latest. Loader
 * threads work on copies and hand their result back through the event queue, so widgets are
 * touched on the GUI thread alone.
 */
#include "map_window.h"

#include "codepage.h"
#include "file_path.h"
#include "fonts.h"
#include "ini_file.h"
#include "log_file.h"
#include "map_export.h"
#include "map_view.h"
#include "placement.h"
#include "platform.h"
#include "settings_table.h"
#include "window_settings.h"

#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <system_error>

namespace zemlan {
namespace {

// The readout's type, and how far it shrinks for a long one.
constexpr int kReadoutPixels = 26;
constexpr int kSmallestReadoutPixels = 12;

QLabel* NewLine(QWidget* parent, const QString& name, int pixels, bool bold) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  QFont font;
  font.setFamilies(fonts::kArial);
  font.setPixelSize(pixels);
  font.setBold(bold);
  label->setFont(font);
  label->setTextInteractionFlags(Qt::NoTextInteraction);
  label->setAccessibleDescription(name);
  return label;
}

// The centre while the own locator has never been whole: the program's default one.
SpherePoint DefaultCentre() { return *LocatorCentre(std::string(settings::kOwnLocator.fallback)); }

// The logs read and checked by the IARU rule, each from its own locator or,
// where it names none, from the window's; what failed is told in `problems`.
struct ReadLogs {
  // Adding at the end of a deque leaves the elements already there in place, so a reference to one
  // stays good while further logs are read.
  std::deque<contest::OpenedLog> opened;
  std::deque<contest::CheckResult> results;
  std::vector<map::CheckedLog> checked;
  QStringList problems;
};

// A log enters the three lists together and only after every step has succeeded. One that fails on
// the way adds a line to the problems and leaves no half-made entry behind.
void ReadOneLog(const QString& file, const std::optional<std::string>& windowOwn, contest::Rules rules,
                ReadLogs& logs) {
  const QString name = QFileInfo(file).fileName();
  std::string problem;
  std::optional<contest::OpenedLog> opened =
      contest::OpenLog(FilePath(file), name.toStdString(), std::pmr::get_default_resource(), problem);
  if (!opened) {
    logs.problems << QString::fromStdString(problem);
    return;
  }
  const std::string own = opened->log.ownLocator.empty() ? windowOwn.value_or("") : opened->log.ownLocator;
  if (own.empty()) {
    logs.problems << QStringLiteral("„%1“ neuvádí vlastní lokátor a vlastní lokátor v okně není úplný.").arg(name);
    return;
  }
  std::optional<contest::CheckResult> result =
      contest::CheckFrom(opened->log, rules, own, std::pmr::get_default_resource(), problem);
  if (!result) {
    // Both texts go into one arg() call, which fills the places in a single pass: a file name that
    // itself holds "%2" is not taken for a place to fill.
    logs.problems << QStringLiteral("„%1“: %2").arg(name, QString::fromStdString(problem));
    return;
  }
  // The log and its result move into their deques first, so that what is passed to the checked
  // list is the kept element and not the local one, which ends with this call.
  logs.opened.push_back(std::move(*opened));
  logs.results.push_back(std::move(*result));
  logs.checked.push_back({logs.opened.back().log, logs.results.back(), own, name});
}

// Compares coordinates rather than text, so different spellings of one place match. A locator that
// gives no place matches nothing, itself included.
bool SamePlace(const std::string& first, const std::string& second) {
  const std::optional<SpherePoint> a = map::PlaceOf(first);
  const std::optional<SpherePoint> b = map::PlaceOf(second);
  return a && b && a->latitude == b->latitude && a->longitude == b->longitude;
}

// What reading and checking logs found: the layer, none where no log could
// be read, and what failed.
struct LoadedLogs {
  std::shared_ptr<const map::LogLayer> layer;
  QStringList problems;
};

// Runs on a loader thread or, where none can start, on the GUI thread, so it works from its
// arguments alone and touches no window.
LoadedLogs LoadLogs(const QStringList& files, const std::optional<std::string>& windowOwn, contest::Rules rules) {
  ReadLogs logs;
  // mid() gives the first kMaxLogs files, or the whole list when it is shorter. The files beyond
  // are not read, only reported below.
  for (const QString& file : files.mid(0, static_cast<qsizetype>(map::kMaxLogs))) {
    ReadOneLog(file, windowOwn, rules, logs);
  }
  if (files.size() > static_cast<qsizetype>(map::kMaxLogs)) {
    logs.problems << QStringLiteral("Najednou ukážu nejvýše %1 deníků.").arg(map::kMaxLogs);
  }
  LoadedLogs loaded{nullptr, logs.problems};
  if (!logs.checked.empty()) {
    // The logs end with this function while the layer lives on, so the layer must not hold
    // anything that points into them.
    loaded.layer = std::make_shared<const map::LogLayer>(map::BuildLogLayer(logs.checked, rules));
  }
  return loaded;
}

QString LayerStatus(const map::LogLayer& layer) {
  QStringList names;
  for (const map::LogBand& band : layer.bands) names << band.name;
  QStringList lines{
      QStringLiteral("Deník: %1 – %2 spojení na mapě")
          .arg(names.join(QStringLiteral(", ")), map::Grouped(static_cast<std::int64_t>(layer.contacts.size())))};
  if (const QString places = map::PlacesText(layer); !places.isEmpty()) lines << places;
  return (lines + map::RepeatedTexts(layer)).join(QStringLiteral("  "));
}

}  // namespace

MapWindow::MapWindow(MapOwner& owner)
    : owner_(owner),
      view_(new map::MapView(this)),
      readout_(NewLine(this, QStringLiteral("mapaOdecet"), kReadoutPixels, true)),
      status_(NewLine(this, QStringLiteral("mapaStav"), 12, false)) {
  setObjectName(QStringLiteral("Mapa"));
  setWindowTitle(QStringLiteral("Mapa"));
  setWindowFlag(Qt::Window);
  // The program ends with its main window, whether or not the map is open.
  setAttribute(Qt::WA_QuitOnClose, false);
  setAccessibleName(QStringLiteral("Mapa"));
  setAccessibleDescription(objectName());
  // The minimum is the height of the full-size type, so a readout shrunk by ShowPointer does not
  // lower the row and resize the map above it.
  readout_->setMinimumHeight(readout_->fontMetrics().height());
  // Long texts are shrunk or wrapped: they never widen the window.
  readout_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  status_->setWordWrap(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(2);
  layout->addWidget(view_, 1);
  layout->addWidget(readout_);
  layout->addWidget(status_);

  connect(view_, &map::MapView::Pointed, this, &MapWindow::ShowPointer);
  connect(view_, &map::MapView::Chosen, this, [this](const QString& locator) { owner_.TypeOtherLocator(locator); });
  connect(view_, &map::MapView::TurnTowards, this, &MapWindow::TurnTowards);
  auto* turn = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_T), this);
  connect(turn, &QShortcut::activated, this, [this] { owner_.TurnAntenna(); });
  auto* save = new QShortcut(QKeySequence::Save, this);
  connect(save, &QShortcut::activated, this, &MapWindow::SavePictureAs);
  auto* open = new QShortcut(QKeySequence::Open, this);
  connect(open, &QShortcut::activated, this, &MapWindow::OpenLogs);
  PlaceFromSettings();
  // The window is still hidden here, but followed_ is empty, so this first call gets through and
  // gives the view its scene and centre.
  FollowOwner();
}

// A load still under way ends first: it reports to this window.
MapWindow::~MapWindow() {
  // Joining waits for the whole load, however long it takes. Its result is not shown any more: Qt
  // drops the calls queued for an object when that object is destroyed.
  for (auto& [load, loader] : loaders_) loader.join();
}

void MapWindow::Open() {
  // While hidden, the window does not follow the owner, so its scene may be out of date. The reset
  // makes FollowOwner take the current input before the window is shown.
  followed_.reset();
  FollowOwner();
  show();
  raise();
  activateWindow();
  view_->setFocus();
}

// Does nothing while the window is hidden, once it has followed at all, nor when the input is the
// same as last time. A caller that needs a refresh for another reason must reset followed_ first.
void MapWindow::FollowOwner() {
  if (!isVisible() && followed_) return;
  map::MapInput input = owner_.MapContents();
  if (followed_ && input == followed_) return;
  map::MapScene scene = map::SceneOf(input);
  // The centre of the last whole locator is kept, so the map does not jump away while a new one is
  // being typed.
  if (scene.own) lastCentre_ = LocatorCentre(*scene.own);
  QString pairStatus =
      scene.own ? QString() : QStringLiteral("Vlastní lokátor není úplný: mapa zůstává na dřívějším středu.");
  SpherePoint centre = lastCentre_.value_or(DefaultCentre());
  if (const map::LogLayer* log = view_->Log()) {
    // The log's map is centred on its own place; the pair is drawn on it
    // only where the window measures from that place too.
    if (!scene.own) {
      pairStatus = QStringLiteral("Vlastní lokátor není úplný: dvojice se na mapě deníku nekreslí.");
      // The whole scene is emptied: the reference stations, the antenna and the blocked stretches
      // go along with the pair.
      scene = map::MapScene{};
    } else if (!SamePlace(*scene.own, log->own)) {
      pairStatus = QStringLiteral("Deník je z %1, okno měří z %2: dvojice se na mapě deníku nekreslí.")
                       .arg(QString::fromStdString(log->own), FromCp1250(*scene.own));
      scene = map::MapScene{};
    }
    // With the scene emptied above, the pointer's readout would have no place to measure from; it
    // now measures from the log's station, which is also the centre.
    if (!scene.own) scene.own = log->own;
    centre = log->centre;
  }
  ShowStatus(pairStatus);
  view_->SetScene(scene, centre);
  followed_ = std::move(input);
}

void MapWindow::ShowStatus(const QString& pairStatus) {
  QStringList lines;
  // Empty parts are skipped, so that no separator stands alone at either end.
  for (const QString& line : {logStatus_, pairStatus}) {
    if (!line.isEmpty()) lines << line;
  }
  status_->setText(lines.join(QStringLiteral("  ")));
}

void MapWindow::OpenLogs() {
  const QStringList files = QFileDialog::getOpenFileNames(
      this, QStringLiteral("Zobrazit deník"), logFolder_,
      QStringLiteral("Závodní deníky EDI a ADIF (*.edi *.EDI *.adi *.ADI *.adif *.ADIF);;Všechny soubory (*)"));
  if (files.isEmpty()) return;
  // The folder is remembered before anything is read, so the next dialog starts there even if none
  // of the logs opens.
  logFolder_ = QFileInfo(files.constFirst()).absolutePath();
  ShowLogs(files);
}

// The logs are read, checked and drawn into a layer off the GUI thread: a
// big log would freeze the window for seconds. Where no thread can start,
// here all the same.
void MapWindow::ShowLogs(const QStringList& files) {
  // The owner is asked here, on the GUI thread, and the loader gets a copy of the answer.
  const std::optional<std::string> windowOwn = map::SceneOf(owner_.MapContents()).own;
  // The new number outdates the loads still under way. They are not stopped; ShowLoaded drops
  // their results when they arrive.
  const int load = ++lastLoad_;
  logStatus_ = QStringLiteral("Načítám deníky…");
  // Without the reset an unchanged input would end FollowOwner early, and the loading message
  // would not reach the status line.
  followed_.reset();
  FollowOwner();
  try {
    // The thread holds its own copies of the files, the locator and the rules, so a choice made in
    // the menu meanwhile does not alter this load. The queued call makes ShowLoaded run on the GUI
    // thread.
    loaders_.emplace_back(load, std::thread([this, files, windowOwn, load, rules = rules_] {
                            LoadedLogs loaded = LoadLogs(files, windowOwn, rules);
                            QMetaObject::invokeMethod(
                                this,
                                [this, load, loaded, files] { ShowLoaded(load, files, loaded.layer, loaded.problems); },
                                Qt::QueuedConnection);
                          }));
  } catch (const std::system_error&) {
    // The thread is built before the entry is added, so a failed start leaves nothing in loaders_,
    // and ShowLoaded finds no thread to join.
    const LoadedLogs loaded = LoadLogs(files, windowOwn, rules_);
    ShowLoaded(load, files, loaded.layer, loaded.problems);
  }
}

void MapWindow::ShowLoaded(int load, const QStringList& files, std::shared_ptr<const map::LogLayer> layer,
                           const QStringList& problems) {
  // Comes before the number is compared, so that an outdated load has its thread joined and its
  // entry removed too.
  const auto loader = std::find_if(loaders_.begin(), loaders_.end(), [&](const auto& l) { return l.first == load; });
  if (loader != loaders_.end()) {
    // Posting this call was the thread's last work, so the join is short.
    loader->second.join();
    loaders_.erase(loader);
  }
  // A later load, or the log hidden meanwhile, wins.
  if (load != lastLoad_) return;
  // Where none could be read, the logs shown before stay.
  if (layer) {
    logFiles_ = files;
    // The radius is read from the layer before the next line moves the layer away.
    view_->SetRadiusKm(map::RadiusShowing(layer->FarthestKm()));
    view_->SetLog(std::move(layer));
  }
  QStringList status;
  // Asks the view and not the new layer: after a load that read nothing, the status still
  // describes the logs that stayed, followed by the problems.
  if (view_->Log()) status << LayerStatus(*view_->Log());
  logStatus_ = (status + problems).join(QStringLiteral("  "));
  followed_.reset();
  FollowOwner();
}

void MapWindow::HideLog() {
  // Outdates a load still under way, whose logs would otherwise appear after the user has hidden
  // them.
  ++lastLoad_;
  view_->SetLog(nullptr);
  logStatus_.clear();
  followed_.reset();
  FollowOwner();
}

// A contact's readout is longer than a place's: the type shrinks to keep it
// whole in a narrow window.
void MapWindow::ShowPointer(const QString& readout) {
  QFont font = readout_->font();
  // Each readout is measured at the full size, not at the size the last one left, so the type
  // grows back for a short text.
  font.setPixelSize(kReadoutPixels);
  const double wide = QFontMetricsF(font).horizontalAdvance(readout);
  const double room = readout_->contentsRect().width();
  // A text 520 pixels wide in a room of 400 gets 26 * 400 / 520 = 20 pixels; one 1300 wide would
  // get 8 and is held at 12, where it no longer fits. With no room at all the full size stays.
  if (wide > room && room > 0)
    font.setPixelSize(std::max(kSmallestReadoutPixels, static_cast<int>(kReadoutPixels * room / wide)));
  readout_->setFont(font);
  readout_->setText(readout);
}

void MapWindow::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      view_->Zoom(1);
      return;
    case Qt::Key_Minus:
      view_->Zoom(-1);
      return;
    case Qt::Key_Home:
      view_->SetRadiusKm(map::kWorldRadiusKm);
      return;
    case Qt::Key_Escape:
      // Escape goes to the antenna first, and the window closes only when StopAntenna returns
      // false.
      if (!owner_.StopAntenna()) close();
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

// The direction on the map is the course from its centre, which on a log's
// map is the log's station: from elsewhere the antenna would turn wrong.
void MapWindow::TurnTowards(double course) {
  const map::LogLayer* log = view_->Log();
  const std::string own = owner_.MapContents().own;
  // An own locator that gives no place counts as elsewhere too, so a click on a log's map then
  // turns nothing.
  if (log && !SamePlace(own, log->own)) {
    owner_.SetHintInTwoSteps(
        QStringLiteral("  Mapa deníku má střed v %1, anténa stojí v %2: kliknutím ji nenatočíš; skryj deník, "
                       "nebo ji natoč Ctrl+T.")
            .arg(QString::fromStdString(log->own), FromCp1250(own)));
    return;
  }
  owner_.TurnAntennaTowards(course);
}

void MapWindow::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  menu.setObjectName(QStringLiteral("mapaNabidka"));
  menu.addAction(QStringLiteral("Uložit obrázek mapy…"), QKeySequence::Save, this, &MapWindow::SavePictureAs);
  menu.addAction(QStringLiteral("Celý svět"), QKeySequence(Qt::Key_Home), this,
                 [this] { view_->SetRadiusKm(map::kWorldRadiusKm); });
  menu.addAction(QStringLiteral("Zobrazit deník…"), QKeySequence::Open, this, &MapWindow::OpenLogs);
  QMenu* rules = menu.addMenu(QStringLiteral("Pravidla deníku"));
  rules->setObjectName(QStringLiteral("mapaPravidla"));
  for (const contest::RuleDescription& rule : contest::kRuleTable) {
    // The captured rule refers to the entry in kRuleTable itself, so it is still good when the
    // action fires after the loop has ended.
    QAction* choice = rules->addAction(QString::fromStdString(std::string(rule.title)), this, [this, &rule] {
      rules_ = rule.rules;
      // The layer shown was checked by the former rules, so its files are read and checked again.
      // With no log shown, the choice waits for the next load.
      if (view_->Log()) ShowLogs(logFiles_);
    });
    choice->setObjectName(QStringLiteral("mapaPravidla_") + QString::fromStdString(std::string(rule.name)));
    choice->setCheckable(true);
    choice->setChecked(rule.rules == rules_);
  }
  if (view_->Log()) menu.addAction(QStringLiteral("Skrýt deník"), this, &MapWindow::HideLog);
  menu.addAction(QStringLiteral("Rotátor…"), this, [this] { owner_.OpenRotatorDialog(); });
  menu.addAction(QStringLiteral("Profil terénu…"), this, [this] { owner_.OpenProfile(); });
  menu.exec(event->globalPos());
}

void MapWindow::SavePictureAs() {
  const QString path =
      QFileDialog::getSaveFileName(this, QStringLiteral("Uložit obrázek mapy"), QStringLiteral("mapa.png"),
                                   QStringLiteral("Obrázek PNG (*.png);;Kresba SVG (*.svg);;Dokument PDF (*.pdf)"));
  if (path.isEmpty()) return;
  // The picture is made from the view's centre, radius and content, the log included, and not from
  // its pixels. A returned text means failure.
  if (const std::optional<QString> problem =
          map::SavePicture(path, {view_->Centre(), view_->RadiusKm(), view_->Content()})) {
    owner_.platform().ShowError(*problem);
  }
}

void MapWindow::PlaceFromSettings() {
  const IniFile ini(owner_.platform().SettingsFile());
  // The stored place is kept where the title bar can be taken by, as the main window's is.
  PlaceStoredWindow(*this, ini.Read(settings::kMapLeft), ini.Read(settings::kMapTop), ini.Read(settings::kMapWidth),
                    ini.Read(settings::kMapHeight));
  // SetRadiusKm moves the stored number to the nearest zoom radius, so it need not match one
  // exactly; StoreSettings rounds it to whole kilometres.
  view_->SetRadiusKm(ini.Read(settings::kMapRadius));
  logFolder_ = ReadText(ini, settings::kMapLogFolder);
  // A stored name that matches no rules leaves rules_ as it was.
  rules_ = contest::RulesNamed(
               ini.ReadString(settings::kMapRules.section, settings::kMapRules.key, settings::kMapRules.fallback))
               .value_or(rules_);
}

void MapWindow::StoreSettings(IniChanges& changes) const {
  // In Qt x() and y() count the window's frame, while width() and height() leave it out.
  changes.Set(settings::kMapLeft, x());
  changes.Set(settings::kMapTop, y());
  changes.Set(settings::kMapWidth, width());
  changes.Set(settings::kMapHeight, height());
  changes.Set(settings::kMapRadius, static_cast<std::int32_t>(std::lround(view_->RadiusKm())));
  changes.Set(settings::kMapRules, contest::Describe(rules_).name);
  // A folder whose name Windows-1250 cannot hold is not remembered.
  if (!logFolder_.isEmpty() && FromCp1250(ToCp1250(logFolder_)) == logFolder_) {
    // When this is skipped, no change is set for the key.
    changes.Set(settings::kMapLogFolder, ToCp1250(logFolder_));
  }
}

}  // namespace zemlan
