/*
 * Records runs of the game frame by frame and plays them back to check that they repeat. Recorder
 * and Replayer both tap the runtime: BeginFrame settles a frame's clock steps, AfterLatch its
 * input, and EndFrame gathers the checks (pose hashes, outcomes, where the run stands). The
 * recorder also cuts the run into attempts at scene changes and keeps the best one of a career
 * level. A replay starts from the state StartRecording saved, which PrepareReplay puts back, and
 * RunReplay compares the gathered checks with the recorded ones. Both sides must count frames and
 * round values alike, or a faithful replay is reported as drifting.
 */
#include "Replay.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <ostream>
#include <sstream>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

// Handed to the watching process in Show, so that variables naming content files lead it to the
// same content and CheckReplay there finds the same hashes.
extern char** environ;

#include "Ghost.h"
#include "Product.h"
#include "ReplayViewer.h"
#include "platform/adsdk/Manager.h"
#include "platform/adsdk/Settings.h"
#include "platform/engine/AppSettings.h"
#include "platform/engine/InputFile.h"
#include "platform/engine/KeyBindings.h"
#include "platform/engine/Log.h"
#include "platform/engine/Platform.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Ui.h"
#include "platform/engine/WallClock.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiRect.h"
#include "platform/engine/UiText.h"
#include "platform/kit/LevelWindows.h"
#include "platform/kit/ParkingLevel.h"
#include "platform/kit/SettingsScreen.h"
#include "platform/kit/VehicleController.h"
#include "garage/WatchBestButton.h"
#include "scenes/game/Registry.h"
#include "state/PrefKeys.h"

namespace fs = std::filesystem;

namespace App {

namespace {

constexpr std::uint64_t FnvStart = 1469598103934665603ull;
// Takes the running hash as `h` and returns the next one, so several pieces can be chained:
// PoseHash feeds seven floats one after another. The order of the pieces changes the result.
std::uint64_t Fnv(std::uint64_t h, const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

// Recorder and Replayer both take a pose hash when their frame count is a multiple of this, and
// RunReplay pairs the hashes by index. Another value would make recordings made before the change
// look as if they drift.
constexpr int FramesPerHash = 60;
constexpr const char* PlayScene = "City";
// PruneReplays picks its files by this prefix, so the best runs, which start with another one, are
// not pruned with the attempts.
constexpr const char* AttemptPrefix = "attempt-";
constexpr const char* BestPrefix = "best-level-";
constexpr const char* Extension = ".replay";

// The end of the attempt in this scene, the first frame it is seen.
std::optional<ReplayOutcome> EndedAttempt(const Engine::Scene* scene, std::uint64_t frame) {
    if (!scene) return std::nullopt;
    auto* level = scene->FindFirst<Kit::ParkingLevel>();
    if (!level || level->State() == Kit::ParkingLevel::Outcome::Driving) return std::nullopt;
    ReplayOutcome o;
    o.level = Ravelo::State::Read(Ravelo::State::LevelID);
    o.finished = level->State() == Kit::ParkingLevel::Outcome::Finished;
    o.stars = o.finished ? level->Stars() : 0;
    o.touches = level->Touches();
    o.timeLeft = level->TimeLeft();
    o.frame = frame;
    return o;
}

// Watches the scene for the end of an attempt, once per scene.
struct OutcomeWatch {
    int generation = -1;
    bool seen = false;
    std::optional<ReplayOutcome> Check(const Engine::Runtime& runtime, std::uint64_t frame) {
        // The level can go on showing its ended state in later frames, so `seen` holds back
        // repeats until the scene generation changes. The same level started again in a new scene
        // counts as a new attempt.
        if (runtime.SceneGeneration() != generation) generation = runtime.SceneGeneration(), seen = false;
        if (seen) return std::nullopt;
        auto o = EndedAttempt(runtime.ActiveScene(), frame);
        seen = o.has_value();
        return o;
    }
};

// Takes the state a replay must start from, so it has to run before the first frame is kept. The
// random generator is saved as its seed and the number of draws made so far, which PrepareReplay
// gives back to Restore.
Recording StartRecording(const std::string& firstScene, Recorder::Adverts adverts) {
    Recording r;
    r.gameVersion = GameVersion();
    r.content = ContentHashes();
    r.firstScene = firstScene;
    r.seed = Engine::Random::Game().Seed();
    r.draws = Engine::Random::Game().Draws();
    r.mode = Engine::Prefs().ReadText(std::string(Ravelo::State::CurrentScene.name), std::string(Ravelo::State::CurrentScene.fallback));
    r.level = Ravelo::State::Read(Ravelo::State::LevelID);
    r.car = Ravelo::State::Read(Ravelo::State::CarIndex);
    // The paint is kept per car, so the car has to be read first.
    r.paint = Ravelo::State::Read(Ravelo::State::CarColor, r.car);
    r.prefs = Engine::Prefs().Entries();
    r.gameNow = Engine::Time::Now();
    r.realNow = Engine::Time::RealNow();
    r.frameCount = Engine::Time::Frame();
    // While a Recorder lives, its RunWallClock has already set the fake clock, so these are the
    // times the run itself reads and the replay's clock starts from the same ones.
    r.wallLocal = Engine::WallClock::Now().Seconds();
    r.wallUtc = Engine::WallClock::UtcNow().Seconds();
    r.adsCloseByThemselves = adverts.closeByThemselves;
    r.advertsOnScreen = adverts.onScreen;
    // The content's own file is hashed with the rest; another one is named.
    if (AdSdk::SettingsPath() != Engine::Application().dataFolder + "/ads.json") r.adsSettings = AdSdk::SettingsPath();
    r.keys = Engine::KeyBindings::Current().All();
    return r;
}

// UTC with fixed-width, zero-padded parts (7 ms is written 007), so that sorting the names as text
// sorts them by time. PruneReplays depends on this, and local time would break it when the clocks
// go back.
std::string Stamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&t, &utc);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::ostringstream s;
    s << std::put_time(&utc, "%Y%m%d-%H%M%S") << '-' << std::setw(3) << std::setfill('0') << ms;
    return s.str();
}

// Padded to 16 digits, so the pose lines of two reports line up and compare as text.
std::string Hex(std::uint64_t h) {
    std::ostringstream s;
    s << std::hex << std::setw(16) << std::setfill('0') << h;
    return s.str();
}

std::string DescribeOutcome(const ReplayOutcome& o) {
    std::ostringstream s;
    s << "level " << o.level + 1 << ": " << (o.finished ? "finished" : "failed") << ", " << o.stars
      << (o.stars == 1 ? " star, " : " stars, ") << o.touches << (o.touches == 1 ? " touch, " : " touches, ")
      << std::fixed << std::setprecision(2) << o.timeLeft << " s left (frame " << o.frame << ")";
    return s.str();
}

}  // namespace

// Outside a level `touches` and `timeLeft` keep their defaults and `inLevel` stays false. Recorder
// and Replayer both use this function, so the two ends RunReplay compares are taken in the same
// way.
ReplayEnd EndOf(const Engine::Runtime& runtime) {
    ReplayEnd e;
    e.scene = runtime.ActiveSceneName();
    if (auto* level = runtime.ActiveScene() ? runtime.ActiveScene()->FindFirst<Kit::ParkingLevel>() : nullptr) {
        e.inLevel = true;
        e.touches = level->Touches();
        e.timeLeft = level->TimeLeft();
    }
    e.coins = Ravelo::State::Read(Ravelo::State::AllCoinCount);
    return e;
}

std::string DescribeEnd(const ReplayEnd& e) {
    std::ostringstream s;
    s << "in " << e.scene;
    if (e.inLevel)
        s << ", " << e.touches << (e.touches == 1 ? " touch, " : " touches, ") << std::fixed << std::setprecision(2)
          << e.timeLeft << " s left";
    s << ", " << e.coins << (e.coins == 1 ? " coin" : " coins") << " collected";
    return s.str();
}

std::string GameVersion() { return std::string(PARKING_PRODUCT) + " " + PARKING_VERSION + " " + PARKING_BUILD; }

// The game and its version without the build (the compiler and the processor): a file of another
// release is refused, one of another build of the same release plays, judged by its outcome.
std::string ReleaseOf(const std::string& version) {
    // Cuts at the last space: "x 1.4 b7" gives "x 1.4". With a single space or none there is no
    // build part to drop, and the whole text is returned.
    const auto last = version.rfind(' ');
    const auto first = version.find(' ');
    return last != std::string::npos && last != first ? version.substr(0, last) : version;
}

std::vector<ContentHash> ContentHashes() {
    // The files the game reads its content from (each may be named by its variable), and the ad
    // settings of the data folder.
    const auto files = Ravelo::ContentFiles::FromEnvironment();
    std::vector<ContentHash> out;
    for (const std::string& path : {files.cars, files.levels, files.city, files.garage, files.props, files.bodies,
                                    FindDataFolder() + "/ads.json"}) {
        // A file that cannot be opened reads as no bytes and hashes like an empty one, so a
        // missing file shows up as a difference in CheckReplay and not as an error here.
        std::ifstream in(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The name is kept without its folder, so a recording still matches when the same content
        // lies in another place.
        out.push_back({fs::path(path).filename().string(), Fnv(FnvStart, bytes.data(), bytes.size())});
    }
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.file < b.file; });
    return out;
}

// Hashes the exact bits of the car's position and rotation, so a difference in the last bit of one
// float already changes it. 0 is kept for "no car"; a real hash that comes out as 0 is returned as
// 1.
std::uint64_t PoseHash(const Engine::Scene* scene) {
    auto* car = scene ? scene->FindFirst<Kit::VehicleController>() : nullptr;
    if (!car) return 0;
    const auto& t = car->GetTransform();
    const Engine::Vec3 p = t.Position();
    const Engine::Quat q = t.Rotation();
    const float values[7] = {p.x, p.y, p.z, q.w, q.x, q.y, q.z};
    std::uint64_t h = FnvStart;
    for (float v : values) {
        const auto bits = std::bit_cast<std::uint32_t>(v);
        h = Fnv(h, &bits, sizeof bits);
    }
    return h == 0 ? 1 : h;
}

// Without a car the pose is returned with `car` unset, and EndFrame still adds it to the track.
// Entry i therefore belongs to frame (i + 1) * GhostStep even when the car is missing for a while.
GhostPose PoseOf(const Engine::Scene* scene) {
    GhostPose g;
    auto* car = scene ? scene->FindFirst<Kit::VehicleController>() : nullptr;
    if (!car) return g;
    g.car = true;
    g.position = car->GetTransform().Position();
    g.rotation = car->GetTransform().Rotation();
    return g;
}

// The replays lie beside the store file: "a/b/store" gives "a/b/replays".
std::string ReplaysFolderFor(const std::string& storePath) {
    return (fs::path(storePath).parent_path() / "replays").string();
}

// Finishing comes before everything else, then fewer touches, then more time left: a finish with 0
// touches and 3 s left beats one with 1 touch and 20 s. Equal outcomes are not better, so on a tie
// the kept best stays. Stars are not compared.
bool BetterOutcome(const ReplayOutcome& a, const ReplayOutcome& b) {
    if (a.finished != b.finished) return a.finished;
    if (a.touches != b.touches) return a.touches < b.touches;
    return a.timeLeft > b.timeLeft;
}

// Removes the oldest attempts beyond KeptAttempts. A folder that cannot be opened gives an empty
// list and nothing happens, and a file that cannot be removed is passed over.
void PruneReplays(const std::string& folder) {
    std::vector<fs::path> attempts;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        if (name.starts_with(AttemptPrefix) && name.ends_with(Extension)) attempts.push_back(e.path());
    }
    if (attempts.size() <= KeptAttempts) return;
    // Names start with the time they were made, so the oldest sort first.
    std::sort(attempts.begin(), attempts.end());
    // The addition keeps the test free of an unsigned subtraction. With 12 files and 10 kept, i
    // runs over 0 and 1.
    for (std::size_t i = 0; i + KeptAttempts < attempts.size(); ++i) fs::remove(attempts[i], ec);
}

// Makes the wall clock follow the engine's real time from two start values, so that a recorded run
// and its replay read the same dates at the same frame. A clock that was already fake before is
// not cleared at the end.
RunWallClock::RunWallClock(double local, double utc)
    : _local(local), _utc(utc), _realStart(Engine::Time::RealNow()), _wasFake(Engine::WallClock::IsFake()) {
    // Sets the clock at once, for whatever reads it before the first frame.
    Advance(0);
}

RunWallClock::~RunWallClock() {
    if (!_wasFake) Engine::WallClock::ClearFake();
}

// Called from BeginFrame, before the engine has added the new step to its own time, hence the
// extra `realDelta`. Started at real time 5.0, with 7.5 now and a step of 0.5, the clock shows its
// start plus 3.0 s. Working from the start value each time keeps rounding errors from adding up.
void RunWallClock::Advance(double realDelta) {
    const double t = Engine::Time::RealNow() + realDelta - _realStart;
    Engine::WallClock::SetFake(Engine::LocalDateTime::FromSeconds(_local + t), Engine::LocalDateTime::FromSeconds(_utc + t));
}

// ---- recording ----

struct Recorder::Open {
    Recording rec;
    OutcomeWatch watch;
    bool full = false;  // an hour of frames: the rest of the run is not kept
    // A career level's attempt, not a pack's (which plays in the career's place): only it has a
    // ghost and a best kept under the level's number.
    bool career = false;
};

Recorder::Recorder(Engine::Runtime& runtime, std::string wholeRunPath, std::string replaysFolder, Adverts adverts)
    : _runtime(runtime),
      _clock(Engine::WallClock::Now().Seconds(), Engine::WallClock::UtcNow().Seconds()),
      _wholePath(std::move(wholeRunPath)), _folder(std::move(replaysFolder)), _adverts(adverts) {
    _runtime.SetTap(this);
}

// Undoes what this object set up: the tap only if it is still this one, and the menu's callbacks,
// which hold `this` and must not outlive it. The last line reaps a watcher that has ended, without
// waiting for one that is still open.
Recorder::~Recorder() {
    if (_runtime.Tap() == this) _runtime.SetTap(nullptr);
    if (_offersBest) Ravelo::Menu::BestRuns::has = nullptr, Ravelo::Menu::BestRuns::watch = nullptr;
    if (_watcher > 0) waitpid(_watcher, nullptr, WNOHANG);
}

void Recorder::StartWholeRun(const std::string& firstScene) {
    if (_wholePath.empty()) return;
    _whole = std::make_unique<Open>();
    _whole->rec = StartRecording(firstScene, _adverts);
}

// Logs the first warning of this recorder and drops the later ones, so a full disk does not bring
// a line for every attempt.
void Recorder::Warn(const std::string& line) {
    if (_warned) return;
    _warned = true;
    Engine::Log::Warning(line);
}

void Recorder::BeginFrame(double& realDelta, double& gameDelta) {
    // The window's frame times are kept to a tenth of a millisecond, and the run plays the kept value, so
    // the replay's clocks are the recorded run's exactly.
    const bool scaled = gameDelta == realDelta * Engine::Time::Scale();
    // A step of 0.016683 s becomes 0.0167. A step of exactly FixedStep passes unrounded.
    if (realDelta != Engine::Time::FixedStep) realDelta = double(std::llround(realDelta * FrameTimeUnits)) / FrameTimeUnits;
    if (scaled) gameDelta = realDelta * Engine::Time::Scale();
    // The game's advance itself is kept where it differs: under an advert (time scale 0) a replay
    // that shows no advert still stands still.
    const bool follows = gameDelta == realDelta;
    _clock.Advance(realDelta);
    _frame = ReplayFrame{};
    _frame.realDelta = realDelta;
    _frame.gameFollowsScale = follows;
    _frame.gameDelta = follows ? 0 : gameDelta;
}

// Completes the frame BeginFrame began and adds it to both open recordings. The rounded input is
// imposed on the run itself, because a run that went on with the unrounded axes would part from
// its replay.
void Recorder::AfterLatch() {
    _frame.input = Engine::Input::Capture();
    // The run reads its axes in the steps the file keeps, so its replay reads the same.
    for (auto& [name, value] : _frame.input.axes) value = QuantizeAxis(value);
    for (float& a : _frame.input.padAxes) a = QuantizeAxis(a);
    Engine::Input::Impose(_frame.input);
    _frame.covered = Engine::Ui::IsCovered();
    for (auto* open : {_whole.get(), _attempt.get()}) {
        if (!open || open->full) continue;
        // Once the limit is reached the recording is marked full on the next frame, and EndFrame
        // then skips it too. Hashes, outcomes and end state therefore belong to the frames that
        // were kept.
        if (open->rec.frames.size() < MaxReplayFrames) open->rec.frames.push_back(_frame);
        else open->full = true;
    }
}

void Recorder::EndFrame() {
    for (auto* open : {_whole.get(), _attempt.get()}) {
        // An attempt opened by BeforeActivate during this frame has no frames yet: its first one
        // comes with the next AfterLatch, so nothing may be taken for it here.
        if (!open || open->rec.frames.empty() || open->full) continue;
        if (open->rec.frames.size() % FramesPerHash == 0) open->rec.poseHashes.push_back(PoseHash(_runtime.ActiveScene()));
        if (open->rec.frames.size() % GhostStep == 0) open->rec.track.push_back(PoseOf(_runtime.ActiveScene()));
        if (auto o = open->watch.Check(_runtime, open->rec.frames.size())) {
            open->rec.outcomes.push_back(*o);
            if (open == _attempt.get()) OfferWatching(*o);
        }
        // An attempt ends with its scene: what it stood at is taken while that scene is live.
        if (open != _attempt.get() || _runtime.SceneGeneration() == _generation) open->rec.end = EndOf(_runtime);
    }
    if (_ghost && _attempt && _runtime.SceneGeneration() == _generation) {
        // The car comes with the scene's first frames; the ghost copies its look then.
        if (MakeGhost(*_runtime.ActiveScene(), *_ghost, _attempt->rec.gameNow)) _ghost.reset();
    }
}

// The generation is stored first because EndFrame compares it with the live scene's to tell
// whether the attempt's scene is still there. CloseAttempt has to come before the new attempt,
// which would otherwise replace the old one unsaved.
void Recorder::BeforeActivate(const std::string& scene) {
    if (_folder.empty()) return;
    // A new scene: the attempt in the play scene before it is over, and a play scene starts one
    // from the state it activates in.
    _generation = _runtime.SceneGeneration();
    CloseAttempt();
    if (scene == PlayScene) {
        _attempt = std::make_unique<Open>();
        _attempt->rec = StartRecording(PlayScene, _adverts);
        _attempt->watch.generation = _generation;
        _attempt->career = _attempt->rec.mode == "Levels" && Ravelo::State::Read(Ravelo::State::PackPlaying).empty();
        _ghost.reset();
        const auto& rec = _attempt->rec;
        if (_attempt->career && Kit::SettingsScreen::GhostCar()) {
            auto best = std::make_unique<Recording>();
            std::string ignored;
            // File names count levels from 1 and recordings from 0, hence the + 1. The level
            // inside the file is checked as well, and a best run without a track gives no ghost.
            if (LoadReplay(BestPath(rec.level + 1), *best, ignored) && best->level == rec.level && !best->track.empty()) _ghost = std::move(best);
        }
    }
}

void Recorder::OfferWatching(const ReplayOutcome& outcome) {
    // Only the player's own window: the attempt plays in a window of its own.
    if (!_adverts.onScreen || _folder.empty()) return;
    Engine::Scene* scene = _runtime.ActiveScene();
    Engine::SceneObject* window = scene ? scene->FindByName(outcome.finished ? Kit::WindowNames::Finish : Kit::WindowNames::Failed) : nullptr;
    if (!window) return;
    // Below the window's panel, on the window's layer.
    constexpr Engine::Rect Place{540, 80, 200, 56};
    auto& o = scene->CreateObject("WatchReplayButton", window);
    o.Add<Engine::UiRect>(Place, 20);
    auto& face = o.Add<Engine::UiImage>();
    face.sprite = "rounded";
    face.color = {0.2f, 0.55f, 0.95f, 1};
    o.Add<Engine::UiButton>().onClick.AddListener([this] { Watch(); });
    auto& label = scene->CreateObject("Text", &o);
    // The label covers the button exactly, so it must let the pointer through or the clicks would
    // not reach the button.
    label.Add<Engine::UiRect>(Place, 20).catchesPointer = false;
    label.Add<Engine::UiText>("Watch replay").size = 24;
}

void Recorder::Watch() {
    if (!_attempt) return;
    // Asked here as well as in Show, so that watch.replay is not overwritten while an earlier
    // watching is open.
    if (_watcher > 0 && waitpid(_watcher, nullptr, WNOHANG) == 0) return;  // one watching at a time
    // A copy, because the attempt stays open and goes on recording. Its end is taken afresh, since
    // the stored one dates from the last EndFrame.
    Recording sofar = _attempt->rec;
    sofar.end = EndOf(_runtime);
    const std::string path = (fs::path(_folder) / "watch.replay").string();
    std::error_code ec;
    fs::create_directories(_folder, ec);
    std::string why;
    if (!SaveReplay(path, sofar, why)) {
        Engine::Log::Warning("the replay to watch could not be written: " + Engine::FaultName(path) + " " + why);
        return;
    }
    Show(path);
}

std::string Recorder::BestPath(int level) const {
    return (fs::path(_folder) / (BestPrefix + std::to_string(level) + Extension)).string();
}

// `has` answers yes only for a run that Show can play: the right mode and level, and accepted by
// CheckReplay without force, so a best run from another release or other content is not offered.
// `level` counts from 1 here. The callbacks keep a reference to `content`, which must outlive
// them.
void Recorder::OfferBestRuns(const Ravelo::Content& content) {
    if (_folder.empty()) return;
    _offersBest = true;
    Ravelo::Menu::BestRuns::has = [this, &content](int level) {
        Recording best;
        std::string why;
        return LoadReplay(BestPath(level), best, why) && best.mode == "Levels" && best.level == level - 1 &&
               CheckReplay(best, content, false).empty();
    };
    Ravelo::Menu::BestRuns::watch = [this](int level) { Show(BestPath(level)); };
}

void Recorder::Show(const std::string& path) {
    // waitpid gives 0 while the child runs and reaps it once it has ended. If Watch has just
    // reaped it, this second call gives -1, which is not 0, so the new one still starts.
    if (_watcher > 0 && waitpid(_watcher, nullptr, WNOHANG) == 0) return;  // one watching at a time
    // The game itself, with fixed arguments: no shell reads the path.
    std::string self = "/proc/self/exe";
    char arg0[] = "parking", arg1[] = "--replay";
    char* argv[] = {arg0, arg1, const_cast<char*>(path.c_str()), nullptr};
    // The replay's report (its pose hashes, where it stopped) is for the command line; the player
    // watching sees it all on screen, and the game's own output stays the game's.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawn(&_watcher, self.c_str(), &quiet, nullptr, argv, environ) != 0) {
        // After a failed spawn the pid has no defined value, and -1 keeps the waitpid calls away
        // from it.
        _watcher = -1;
        Engine::Log::Warning("the replay could not be shown (the game did not start again)");
    }
    posix_spawn_file_actions_destroy(&quiet);
}

void Recorder::CloseAttempt() {
    if (!_attempt) return;
    // Moved out first, so the attempt is closed whichever way this function returns.
    auto open = std::move(_attempt);
    if (open->rec.frames.empty()) return;
    std::error_code ec;
    fs::create_directories(_folder, ec);
    // The counter keeps two attempts apart that end in the same millisecond.
    const std::string name = std::string(AttemptPrefix) + Stamp() + "-" + std::to_string(++_attemptNumber) + Extension;
    const std::string path = (fs::path(_folder) / name).string();
    std::string why;
    if (!SaveReplay(path, open->rec, why)) {
        Warn("the replay of this attempt was dropped: " + Engine::FaultName(path) + " " + why);
        return;
    }
    // The best of a career level: its first finished or failed outcome against the kept best.
    if (open->career && !open->rec.outcomes.empty()) {
        const auto& mine = open->rec.outcomes.front();
        const std::string best = BestPath(mine.level + 1);
        Recording kept;
        std::string ignored;
        const bool have = LoadReplay(best, kept, ignored) && !kept.outcomes.empty();
        // Only a finished run can become the best. With none kept, or one that cannot be read, it
        // is taken as it is.
        if (mine.finished && (!have || BetterOutcome(mine, kept.outcomes.front()))) {
            // Copied to a side file and then renamed, so a copy that breaks off halfway leaves the
            // old best whole.
            fs::copy_file(path, best + ".part", fs::copy_options::overwrite_existing, ec);
            if (!ec) fs::rename(best + ".part", best, ec);
            if (ec) Warn("the best replay of level " + std::to_string(mine.level + 1) + " was not kept: " + ec.message());
        }
    }
    PruneReplays(_folder);
}

// Closes the attempt still open, then saves the whole run. The result speaks for the whole run
// alone: a lost attempt brings a warning but not `false`.
bool Recorder::Finish() {
    CloseAttempt();
    if (!_whole) return true;
    auto open = std::move(_whole);
    std::string why;
    if (SaveReplay(_wholePath, open->rec, why)) return true;
    Warn("the recording was dropped: " + Engine::FaultName(_wholePath) + " " + why);
    return false;
}

// ---- replaying ----

Replayer::Replayer(Engine::Runtime& runtime, const Recording& recording)
    : _runtime(runtime), _rec(recording), _clock(recording.wallLocal, recording.wallUtc),
      _firstGeneration(runtime.SceneGeneration() + 1) {
    _runtime.SetTap(this);
}

Replayer::~Replayer() {
    if (_runtime.Tap() == this) _runtime.SetTap(nullptr);
}

// Reads the frame without moving on; AfterLatch uses the same one for its input and only then
// advances `_next`. When the recording is played out, both leave the run to itself.
void Replayer::BeginFrame(double& realDelta, double& gameDelta) {
    if (Done()) return;
    const auto& f = _rec.frames[_next];
    realDelta = f.realDelta;
    gameDelta = f.gameFollowsScale ? f.realDelta : f.gameDelta;
    _clock.Advance(realDelta);
}

void Replayer::AfterLatch() {
    if (Done()) return;
    Engine::Input::Impose(_rec.frames[_next].input);
    Engine::Ui::SetCovered(_rec.frames[_next].covered);
    ++_next;
}

void Replayer::EndFrame() {
    const int generation = _runtime.SceneGeneration();
    if (_generation == -1) _generation = generation;
    // A recorded attempt ends with its scene: its last frame activated the next, and the
    // recording kept nothing of that frame's end.
    if (_rec.firstScene == PlayScene && generation != _firstGeneration) return;
    _end = EndOf(_runtime);
    // AfterLatch has already advanced `_next`, so it equals the number of frames played, just as
    // the recorder counts `frames.size()` after adding the frame. The first hash falls on frame 60
    // on both sides.
    if (_next % FramesPerHash == 0) _hashes.push_back(PoseHash(_runtime.ActiveScene()));
    if (generation != _generation) _generation = generation, _outcomeSeen = false;
    if (_outcomeSeen) return;
    if (auto o = EndedAttempt(_runtime.ActiveScene(), _next)) {
        _outcomes.push_back(*o);
        _outcomeSeen = true;
    }
}

// Writes each preference back with its own type, then sets the random generator to where it stood.
// Keys the store already has and the recording lacks are left as they are.
void PrepareReplay(const Recording& r, Engine::PreferenceStore& store) {
    for (const auto& p : r.prefs) {
        if (auto* i = std::get_if<std::int32_t>(&p.value)) store.WriteInt(p.key, *i);
        else if (auto* f = std::get_if<float>(&p.value)) store.WriteFloat(p.key, *f);
        else store.WriteText(p.key, std::get<std::string>(p.value));
    }
    Engine::Random::Game().Restore(r.seed, r.draws);
    AdSdk::SetClosesByItself(r.adsCloseByThemselves);
    if (!r.adsSettings.empty()) AdSdk::SetSettingsPath(r.adsSettings);
}

// Returns the reason a recording cannot be played, or an empty text. The checks of scene, mode,
// level and car hold even with `force`, since level and car serve as indexes into the content;
// `force` skips just the release and content checks. Free drive has no level to check.
std::string CheckReplay(const Recording& r, const Ravelo::Content& content, bool force) {
    if (r.firstScene != Ravelo::Scenes::FirstScene && r.firstScene != PlayScene)
        return "it starts in the scene \"" + r.firstScene + "\", which does not exist";
    if (r.mode != "Levels" && r.mode != "City") return "it names the mode \"" + r.mode + "\", which does not exist";
    const int levels = content.LevelCount();
    if (r.mode == "Levels" && (r.level < 0 || r.level >= levels))
        return "it names level " + std::to_string(r.level + 1) + ", which does not exist (there are " +
               std::to_string(levels) + ")";
    const int cars = static_cast<int>(content.cars.cars.size());
    if (r.car < 0 || r.car >= cars)
        return "it names car " + std::to_string(r.car) + ", which does not exist (there are " + std::to_string(cars) + ")";
    if (force) return {};
    if (ReleaseOf(r.gameVersion) != ReleaseOf(GameVersion()))
        return "it was recorded by another version of the game (" + r.gameVersion + "; this is " + GameVersion() +
               "); --force plays it anyway";
    const auto mine = ContentHashes();
    for (const auto& c : r.content) {
        auto it = std::find_if(mine.begin(), mine.end(), [&](const auto& m) { return m.file == c.file; });
        if (it == mine.end() || it->hash != c.hash)
            return "it was recorded with other content (" + c.file + " differs); --force plays it anyway";
    }
    // The loop above finds files that changed or are gone; this one finds files the recording did
    // not know.
    for (const auto& m : mine)
        if (std::none_of(r.content.begin(), r.content.end(), [&](const auto& c) { return c.file == m.file; }))
            return "it was recorded with other content (" + m.file + " is new); --force plays it anyway";
    return {};
}

// Without a window the viewer goes straight to the last frame and the status stays 0; with one,
// the status is what watching returned.
ReplayResult PlayRecording(const Recording& rec, const Ravelo::Content& content, bool window) {
    ReplayViewer viewer(rec, content);
    int status = 0;
    if (window) status = WatchInWindow(viewer);
    else viewer.Seek(viewer.Frames());
    ReplayResult result = viewer.Result();
    result.status = status;
    return result;
}

// Prints the report first and judges afterwards, so a replay that fails still shows its poses and
// outcomes. The order of the tests matters: a replay cut short is reported as stopped, and not as
// drifting or ending otherwise. Returns 0 when everything agrees.
int RunReplay(const ReplayOptions& options, const Ravelo::Content& content, std::ostream& out, std::ostream& err) {
    Recording rec;
    std::string why;
    const std::string name = Engine::FaultName(options.path);
    if (!LoadReplay(options.path, rec, why)) {
        err << "parking: the replay " << name << " cannot be played: " << why << '\n';
        return 1;
    }
    if (std::string problem = CheckReplay(rec, content, options.force); !problem.empty()) {
        err << "parking: the replay " << name << " cannot be played: " << problem << '\n';
        return 1;
    }
    const ReplayResult result = PlayRecording(rec, content, options.window);
    const auto& hashes = result.poseHashes;
    const auto& outcomes = result.outcomes;
    const auto& end = result.end;
    const std::size_t played = result.played;
    const int status = result.status;
    out << "replay " << options.path << ": " << played << " frames "
        << (rec.firstScene != PlayScene ? std::string("from the start of the game")
            : rec.mode == "Levels"     ? "of career level " + std::to_string(rec.level + 1)
                                       : std::string("of free drive"))
        << ", car " << rec.car << " \"" << content.cars.cars[static_cast<std::size_t>(rec.car)].name << "\", paint " << rec.paint
        << '\n';
    for (std::size_t i = 0; i < hashes.size(); ++i) out << "second " << i + 1 << ": pose " << Hex(hashes[i]) << '\n';
    for (const auto& o : outcomes) out << "outcome: " << DescribeOutcome(o) << '\n';
    if (outcomes.empty()) out << "outcome: no attempt ended\n";
    out << "at the end: " << DescribeEnd(end) << '\n';
    if (status != 0) return status;
    if (played < rec.frames.size()) {
        err << "parking: the replay " << name << " stopped after " << played << " of " << rec.frames.size()
            << " frames (the game quit or the window closed)\n";
        return 1;
    }
    // On the build that recorded it a replay repeats bit for bit, so drifting fails it; on
    // another build (another compiler, or --force) only the outcome must agree.
    const bool sameBuild = rec.gameVersion == GameVersion() && CheckReplay(rec, content, false).empty();
    for (std::size_t i = 0; i < std::max(hashes.size(), rec.poseHashes.size()); ++i) {
        // A hash missing on either side counts as drift too: with 2 played and 3 recorded, i is 2
        // and the message names frame 180. Another build gets the message once and goes on to the
        // end and outcome tests.
        if (i >= hashes.size() || i >= rec.poseHashes.size() || hashes[i] != rec.poseHashes[i]) {
            err << "parking: this replay drifts from frame " << (i + 1) * FramesPerHash << '\n';
            if (sameBuild) return 1;
            break;
        }
    }
    if (end != rec.end) {
        err << "parking: the replay " << name << " ends otherwise than it was recorded (" << DescribeEnd(rec.end)
            << ")\n";
        return 1;
    }
    if (outcomes != rec.outcomes) {
        err << "parking: the replay " << name << " ends otherwise than it was recorded ("
            << (rec.outcomes.empty() ? std::string("no attempt ended") : DescribeOutcome(rec.outcomes.front())) << ")\n";
        return 1;
    }
    return 0;
}

}  // namespace App
