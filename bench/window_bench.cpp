// The real main window, offscreen: how long a click on Mirror takes until
// both views have repainted, the same for a click on an owner button while the
// preview (and the asymmetry marks) redraw from it, and how long the program
// takes from its start to the first painted window.

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "BenchLevels.h"
#include "ScratchFolder.h"
#include "Summary.h"
#include "adjust/ObjectEdit.h"
#include "level/LevelFile.h"
#include "preview/Views.h"
#include "window/Editor.h"
#include "window/qt/frmMain.h"

namespace tellurin::bench {
namespace {

constexpr const char* kFirstPaintOption = "--first-paint";
constexpr const char* kPaintedAt = "painted-at ";
constexpr qint64 kPatienceMs = 10000;

// Nanoseconds on the system's monotonic clock, comparable between processes.
long long MonotonicNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Notes when each picture box of the window paints its picture (in the box's
// inside, its viewport).
class PaintWatch : public QObject {
 public:
  explicit PaintWatch(QWidget& window) {
    for (const char* name : {"Picture1", "Picture2"}) {
      if (auto* picture = window.findChild<QAbstractScrollArea*>(QString::fromLatin1(name))) {
        picture->viewport()->installEventFilter(this);
        ++watched_;
      }
    }
  }
  bool found() const { return watched_ == 2; }
  void reset() { painted_.clear(); }
  bool bothPainted() const { return painted_.size() == 2; }
  bool anyPainted() const { return !painted_.empty(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted_.insert(watched);
    return false;
  }

 private:
  int watched_ = 0;
  std::set<QObject*> painted_;
};

// Handles events until both pictures have painted. A paint event is seen
// before the picture paints, so the loop ends only when the round of events
// that delivered it, the painting itself included, is over.
bool WaitForBothPaints(const PaintWatch& watch) {
  QElapsedTimer waited;
  waited.start();
  while (!watch.bothPainted()) {
    if (waited.elapsed() > kPatienceMs) return false;
    QCoreApplication::processEvents();
  }
  return true;
}

// A click on Mirror with a full level open, until both views have repainted.
void ClickMirror(benchmark::State& state) {
  const ScratchFolder folder;
  const std::string level = folder.file("LEVL0001.DAT");
  if (!SaveLevelFile(level, FullLevel(2)).ok) return state.SkipWithError("cannot write the level file");

  frmMain window;
  PaintWatch watch(window);
  auto* mirror = window.findChild<QPushButton*>(QStringLiteral("cmdSymmetry"));
  if (!watch.found() || mirror == nullptr) return state.SkipWithError("the window lacks its pictures or Mirror");
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return state.SkipWithError("the window was never shown");
  window.editor().OpenPath(level);
  watch.reset();
  if (!WaitForBothPaints(watch)) return state.SkipWithError("the opened level was never painted");

  Samples samples(state);
  for (auto _ : state) {
    watch.reset();
    QElapsedTimer timer;
    timer.start();
    QTest::mouseClick(mirror, Qt::LeftButton);
    const bool painted = WaitForBothPaints(watch);
    const qint64 ns = timer.nsecsElapsed();
    if (!painted) return state.SkipWithError("the views were not repainted after the click");
    samples.add(static_cast<double>(ns) / 1e9);
  }
  if (window.editor().checkpoints().lastCheckpointType() != "Symmetry") state.SkipWithError("Mirror did not run");
}

// A click on an owner button with a full level open and the preview on (and,
// with `marks`, the asymmetry marks too), until both views have repainted:
// every click makes one Mirror on a scratch copy, the check when marked, and
// the repaint. The clicks alternate between two owners, so each one changes
// the result.
void ClickOwnerWithPreview(benchmark::State& state, bool marks) {
  const ScratchFolder folder;
  const std::string level = folder.file("LEVL0001.DAT");
  if (!SaveLevelFile(level, FullLevel(2)).ok) return state.SkipWithError("cannot write the level file");

  frmMain window;
  PaintWatch watch(window);
  QRadioButton* owners[] = {window.findChild<QRadioButton*>(QStringLiteral("optBlue_2")),
                            window.findChild<QRadioButton*>(QStringLiteral("optBlue_3"))};
  auto* preview = window.findChild<QAction*>(QStringLiteral("mnuPreview"));
  auto* marking = window.findChild<QAction*>(QStringLiteral("mnuMarkAsymmetry"));
  if (!watch.found() || owners[0] == nullptr || owners[1] == nullptr || preview == nullptr || marking == nullptr)
    return state.SkipWithError("the window lacks its pictures, owner buttons or options");
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return state.SkipWithError("the window was never shown");
  window.editor().OpenPath(level);
  preview->trigger();
  if (marks) marking->trigger();
  watch.reset();
  if (!WaitForBothPaints(watch)) return state.SkipWithError("the previewed level was never painted");

  Samples samples(state);
  int next = 0;
  for (auto _ : state) {
    watch.reset();
    QElapsedTimer timer;
    timer.start();
    QTest::mouseClick(owners[next], Qt::LeftButton);
    const bool painted = WaitForBothPaints(watch);
    const qint64 ns = timer.nsecsElapsed();
    if (!painted) return state.SkipWithError("the views were not repainted after the click");
    samples.add(static_cast<double>(ns) / 1e9);
    next = 1 - next;
  }
  if (!(window.editor().level() == FullLevel(2))) state.SkipWithError("the preview changed the level");
}

// A click on an editing button (Mirror, Mirror with "Turn Instead of Mirror"
// ticked, or Rotate) with a full level open and both the preview and the
// asymmetry marks on, until both views have repainted: the edit, its
// checkpoint, the preview's Mirror on a scratch copy, the check for the marks
// and the repaint.
void ClickEditWithPreviewAndMarks(benchmark::State& state, const char* buttonName, bool turn) {
  const ScratchFolder folder;
  const std::string level = folder.file("LEVL0001.DAT");
  if (!SaveLevelFile(level, FullLevel(2)).ok) return state.SkipWithError("cannot write the level file");

  frmMain window;
  PaintWatch watch(window);
  auto* button = window.findChild<QPushButton*>(QString::fromLatin1(buttonName));
  auto* preview = window.findChild<QAction*>(QStringLiteral("mnuPreview"));
  auto* marking = window.findChild<QAction*>(QStringLiteral("mnuMarkAsymmetry"));
  auto* turning = window.findChild<QAction*>(QStringLiteral("mnuTurn"));
  if (!watch.found() || button == nullptr || preview == nullptr || marking == nullptr || turning == nullptr)
    return state.SkipWithError("the window lacks its pictures, the button or the options");
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return state.SkipWithError("the window was never shown");
  window.editor().OpenPath(level);
  preview->trigger();
  marking->trigger();
  if (turn) turning->trigger();
  watch.reset();
  if (!WaitForBothPaints(watch)) return state.SkipWithError("the previewed level was never painted");

  Samples samples(state);
  for (auto _ : state) {
    watch.reset();
    QElapsedTimer timer;
    timer.start();
    QTest::mouseClick(button, Qt::LeftButton);
    const bool painted = WaitForBothPaints(watch);
    const qint64 ns = timer.nsecsElapsed();
    if (!painted) return state.SkipWithError("the views were not repainted after the click");
    samples.add(static_cast<double>(ns) / 1e9);
  }
}

// Shows the window at 1920 x 1080 with the level open and the views at `k`
// pixels a cell; the reason it could not, else nothing.
std::optional<const char*> ShowZoomed(frmMain& window, const std::string& level, int k) {
  window.resize(1920, 1080);
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return "the window was never shown";
  Editor& editor = window.editor();
  editor.OpenPath(level);
  editor.ViewZoomed(View::North, k - editor.zoom().cellPixels(), 0, 0);
  if (editor.zoom().cellPixels() != k) return "the views did not zoom";
  return std::nullopt;
}

// A window of 1920 x 1080 with a full level open, the views zoomed to `k`
// pixels a cell: a click on a mode button (or, with `zoomStep`, a zoom step
// from k - 1 to k) until both views have repainted.
void ClickAtZoom(benchmark::State& state, int k, bool zoomStep) {
  const ScratchFolder folder;
  const std::string level = folder.file("LEVL0001.DAT");
  if (!SaveLevelFile(level, FullLevel(2)).ok) return state.SkipWithError("cannot write the level file");

  frmMain window;
  PaintWatch watch(window);
  QRadioButton* modes[] = {window.findChild<QRadioButton*>(QStringLiteral("optAxis_2")),
                           window.findChild<QRadioButton*>(QStringLiteral("optAxis_5"))};
  if (!watch.found() || modes[0] == nullptr || modes[1] == nullptr)
    return state.SkipWithError("the window lacks its pictures or mode buttons");
  if (const auto failed = ShowZoomed(window, level, k)) return state.SkipWithError(*failed);
  Editor& editor = window.editor();
  watch.reset();
  if (!WaitForBothPaints(watch)) return state.SkipWithError("the zoomed level was never painted");

  Samples samples(state);
  int next = 1;
  for (auto _ : state) {
    if (zoomStep) {
      state.PauseTiming();
      editor.ZoomOut();
      watch.reset();
      WaitForBothPaints(watch);
      state.ResumeTiming();
    }
    watch.reset();
    QElapsedTimer timer;
    timer.start();
    if (zoomStep) {
      editor.ZoomIn();
    } else {
      QTest::mouseClick(modes[next], Qt::LeftButton);
    }
    const bool painted = WaitForBothPaints(watch);
    const qint64 ns = timer.nsecsElapsed();
    if (!painted) return state.SkipWithError("the views were not repainted");
    samples.add(static_cast<double>(ns) / 1e9);
    next = 1 - next;
  }
}

// One sample a step of a drag on the north view, the button held since it
// was pressed there: the pointer moved to `at(step)` until what the views
// show of it has repainted. Only what changed is painted, so a view whose
// changed cells lie outside what it shows paints nothing: the round of events
// after the first paint is waited for too. The button comes up at the end.
void TimeDragSteps(benchmark::State& state, PaintWatch& watch, Editor& editor, const std::function<QPoint(int)>& at) {
  Samples samples(state);
  int step = 0;
  for (auto _ : state) {
    watch.reset();
    QElapsedTimer timer;
    timer.start();
    const QPoint to = at(step);
    editor.ViewPointer(View::North, Pointer::Drag, to.x(), to.y());
    QElapsedTimer waited;
    waited.start();
    while (!watch.anyPainted() && waited.elapsed() < kPatienceMs) QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    const bool painted = watch.anyPainted();
    const qint64 ns = timer.nsecsElapsed();
    if (!painted) return state.SkipWithError("the views were not repainted");
    samples.add(static_cast<double>(ns) / 1e9);
    ++step;
  }
  const QPoint last = at(step);
  editor.ViewPointer(View::North, Pointer::Release, last.x(), last.y());
}

// A window of 1920 x 1080 at 16 pixels a cell, Raise Land with a brush of
// radius 8 in mode 2 (four copies): one dab of a stroke, the pointer moved by
// a cell to and fro inside the box (past its edge the view would scroll),
// until what the views show of it has repainted.
void DabAtZoom16(benchmark::State& state) {
  const ScratchFolder folder;
  const std::string level = folder.file("LEVL0001.DAT");
  if (!SaveLevelFile(level, FullLevel(2)).ok) return state.SkipWithError("cannot write the level file");
  frmMain window;
  PaintWatch watch(window);
  if (!watch.found()) return state.SkipWithError("the window lacks its pictures");
  if (const auto failed = ShowZoomed(window, level, 16)) return state.SkipWithError(*failed);
  Editor& editor = window.editor();
  editor.ModeChosen(2);
  editor.ChooseTool(EditTool::Raise);
  editor.BrushRadiusChosen(8);
  watch.reset();
  if (!WaitForBothPaints(watch)) return state.SkipWithError("the zoomed level was never painted");
  editor.ViewPointer(View::North, Pointer::Press, 100, 200);
  TimeDragSteps(state, watch, editor, [](int step) { return QPoint(100 + 16 * (step % 12), 200); });
}

// A window of 1920 x 1080 at 16 pixels a cell, a full level in mode 2 with an
// object and its three copies in sight: one step of a drag of the object,
// a cell to and fro, with Edit Symmetrically, until what the views show of it
// has repainted (the four marks moved and their rings, in both views).
void ObjectDragAtZoom16(benchmark::State& state) {
  const ScratchFolder folder;
  const std::string level = folder.file("LEVL0001.DAT");
  frmMain window;
  PaintWatch watch(window);
  if (!watch.found()) return state.SkipWithError("the window lacks its pictures");
  if (!SaveLevelFile(level, FullLevel(2)).ok) return state.SkipWithError("cannot write the level file");
  if (const auto failed = ShowZoomed(window, level, 16)) return state.SkipWithError(*failed);
  Editor& editor = window.editor();
  editor.ModeChosen(2);
  // Room for a group of four, placed where the north view shows it.
  const ViewPlace place = editor.zoom().place(View::North);
  LevelImage full = FullLevel(2);
  for (int slot = kSlotCount - 4; slot < kSlotCount; ++slot)
    std::fill(full.slot(slot).bytes().begin(), full.slot(slot).bytes().end(), 0);
  const int source[] = {0};
  const ObjectEditResult placed = PlaceObjects(full, source, PositionAtPixel(View::North, 200, 300, place),
                                               {.symmetric = true, .family = SymmetryFamily::Mirror, .mode = 2});
  if (!placed.ok || !SaveLevelFile(level, full).ok) return state.SkipWithError("cannot write the level file");
  editor.OpenPath(level);
  if (editor.zoom().cellPixels() != 16) return state.SkipWithError("the views did not stay zoomed");
  watch.reset();
  if (!WaitForBothPaints(watch)) return state.SkipWithError("the zoomed level was never painted");
  const ConstObjectRecord object = editor.level().slot(placed.objects.at(0));
  const MarkCorner corner = ObjectMarkCorner(object.PosX(), object.PosY(), ScaleOf(16));
  const int x = place.left + corner.x + 2;
  const int y = place.top + corner.y + 2;
  editor.ViewPointer(View::North, Pointer::Press, x, y);
  if (editor.selectedObjects() != placed.objects) return state.SkipWithError("the press did not take the object");
  TimeDragSteps(state, watch, editor, [x, y](int step) { return QPoint(x + 16 * (step % 2 == 0 ? 1 : 0), y); });
}

// What a dab cannot avoid: writing the pixels of the cells it changes, in
// both views (four discs of radius 8, 177 cells each, 16 x 16 pixels a cell).
void DabFloor(benchmark::State& state) {
  const std::size_t bytes = 4 * 177 * 16 * 16 * 3;
  std::vector<std::uint8_t> north(bytes), south(bytes);
  Samples samples(state);
  std::uint8_t value = 0;
  for (auto _ : state) {
    QElapsedTimer timer;
    timer.start();
    std::memset(north.data(), ++value, bytes);
    std::memset(south.data(), value, bytes);
    benchmark::DoNotOptimize(north.data());
    benchmark::DoNotOptimize(south.data());
    samples.add(static_cast<double>(timer.nsecsElapsed()) / 1e9);
  }
}

// Starts this program again in first-paint mode and reads when it painted.
void StartToFirstPaint(benchmark::State& state) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  Samples samples(state);
  for (auto _ : state) {
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setArguments({QString::fromLatin1(kFirstPaintOption)});
    const long long start = MonotonicNs();
    child.start();
    if (!child.waitForFinished(static_cast<int>(kPatienceMs)) || child.exitCode() != 0) {
      return state.SkipWithError("the program did not paint its window");
    }
    const QByteArray output = child.readAllStandardOutput();
    const qsizetype at = output.indexOf(kPaintedAt);
    if (at < 0) return state.SkipWithError("the program did not report its first paint");
    const long long painted = output.mid(at + static_cast<qsizetype>(std::strlen(kPaintedAt))).trimmed().toLongLong();
    samples.add(static_cast<double>(painted - start) / 1e9);
  }
}

// First-paint mode: what the program's entry does, until both views have
// painted; then prints the moment on the monotonic clock.
int FirstPaint(int argc, char** argv) {
  QApplication app(argc, argv);
  frmMain window;
  PaintWatch watch(window);
  QApplication::setWindowIcon(window.windowIcon());
  window.show();
  if (!watch.found() || !WaitForBothPaints(watch)) return 1;
  std::printf("%s%lld\n", kPaintedAt, MonotonicNs());
  std::fflush(stdout);
  return 0;
}

}  // namespace
}  // namespace tellurin::bench

int main(int argc, char** argv) {
  using namespace tellurin::bench;
  if (argc > 1 && std::strcmp(argv[1], kFirstPaintOption) == 0) return FirstPaint(argc, argv);

  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Google Benchmark takes its options out of its own copy of the arguments.
  std::vector<char*> benchArguments(argv, argv + argc);
  benchArguments.push_back(nullptr);
  int benchCount = argc;
  QApplication app(argc, argv);

  Add("window/click_mirror", Within("Window: click on Mirror until both views have repainted (full level)", 16),
      ClickMirror);
  Add("window/click_owner_preview",
      Within("Window: click on an owner button with the preview on until both views have repainted (full level)", 16),
      [](benchmark::State& state) { ClickOwnerWithPreview(state, false); });
  Add("window/click_owner_preview_marks", Within("Window: the same with the asymmetry marks on too (full level)", 16),
      [](benchmark::State& state) { ClickOwnerWithPreview(state, true); });
  Add("window/click_mirror_preview_marks",
      Within("Window: click on Mirror with the preview and the marks on until both views have repainted (full level)",
             16),
      [](benchmark::State& state) { ClickEditWithPreviewAndMarks(state, "cmdSymmetry", false); });
  Add("window/click_turn_preview_marks",
      Within("Window: the same for Mirror with Turn Instead of Mirror ticked (full level)", 16),
      [](benchmark::State& state) { ClickEditWithPreviewAndMarks(state, "cmdSymmetry", true); });
  Add("window/click_rotate_preview_marks", Within("Window: the same for Rotate (full level)", 16),
      [](benchmark::State& state) { ClickEditWithPreviewAndMarks(state, "cmdRotate", false); });
  for (const int k : {1, 3, 8, 16}) {
    const std::string at = std::to_string(k) + " pixels a cell";
    Add("window/click_mode_zoom_" + std::to_string(k),
        Within("Window of 1920 x 1080: click on a mode button until both views have repainted at " + at, 16),
        [k](benchmark::State& state) { ClickAtZoom(state, k, false); });
  }
  Add("window/zoom_step_to_16",
      Within("Window of 1920 x 1080: Zoom In from 15 to 16 pixels a cell until both views have repainted", 16),
      [](benchmark::State& state) { ClickAtZoom(state, 16, true); });
  Add("window/dab_floor",
      Floor("Filling the pixels one dab changes in both views (four discs of radius 8 at 16 pixels a cell)",
            "the pixels a dab changes"),
      DabFloor);
  Add("window/dab_zoom_16",
      Yardstick{"Window of 1920 x 1080 at 16 pixels a cell: one dab of Raise Land (radius 8, mode 2) until what "
                "the views show of it has repainted",
                "window/dab_floor", 0, 4, ""},
      DabAtZoom16);
  Add("window/object_drag_zoom_16",
      Within("Window of 1920 x 1080 at 16 pixels a cell: one step of a drag of an object with three copies (mode 2, "
             "full level) until what the views show of it has repainted",
             4),
      ObjectDragAtZoom16);
  Add("window/start_to_first_paint", Within("Window: program start to the first painted window", 300),
      StartToFirstPaint)
      ->Iterations(10);
  return RunAndSummarize(benchCount, benchArguments.data());
}
