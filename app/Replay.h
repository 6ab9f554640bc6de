#pragma once
// Recording runs and playing them back. A recording keeps what the game read each frame (after
// the key and pad mappings) and the clocks' advances; a replay imposes them in place of the live
// input and clocks, from the same store and random state, so the run repeats bit for bit.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>

#include "ReplayFile.h"
#include "content/Content.h"
#include "platform/engine/Runtime.h"

namespace App {

// What a recording must match to replay exactly: this build and its content files.
std::string GameVersion();
std::string ReleaseOf(const std::string& version);
std::vector<ContentHash> ContentHashes();
// A hash of the pose of the car in the scene (0 with no car).
std::uint64_t PoseHash(const Engine::Scene* scene);
// The pose of the car in the scene, for a ghost's track.
GhostPose PoseOf(const Engine::Scene* scene);

// How many attempts the replays folder keeps, besides the best of each level.
inline constexpr std::size_t KeptAttempts = 20;
// $XDG_DATA_HOME/<store folder>/replays, i.e. the folder "replays" beside the store's file.
std::string ReplaysFolderFor(const std::string& storePath);
// Keeps the newest KeptAttempts attempts (by name) and every best; removes the rest.
void PruneReplays(const std::string& folder);
// Whether attempt a beats b: finished over failed, then fewer touches, then more time left.
bool BetterOutcome(const ReplayOutcome& a, const ReplayOutcome& b);

// Records every frame of the runtime from now on: the whole run into a file (--record), and each
// play of the play scene (an attempt) into the replays folder. Either may be empty. A file that
// cannot be written drops the recording with one warning; play goes on.
// The wall clock of a recorded or replayed run: it advances with the runtime's real time from a
// start, so a replay reads what the recorded run read.
class RunWallClock {
public:
    RunWallClock(double local, double utc);
    ~RunWallClock();
    RunWallClock(const RunWallClock&) = delete;
    RunWallClock& operator=(const RunWallClock&) = delete;
    // Before a frame that advances real time by realDelta.
    void Advance(double realDelta);

private:
    double _local, _utc, _realStart;
    bool _wasFake;
};

class Recorder final : public Engine::FrameTap {
public:
    struct Adverts {
        bool closeByThemselves = true;
        bool onScreen = false;
    };
    Recorder(Engine::Runtime& runtime, std::string wholeRunPath, std::string replaysFolder, Adverts adverts);
    ~Recorder() override;
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // The whole run starts from the state now, in the scene to be started next.
    void StartWholeRun(const std::string& firstScene);
    // Writes what is still open; false when the whole run's file could not be written.
    bool Finish();
    // The levels window offers "Watch best" for each level whose best run in the replays folder
    // plays on this game and content, and shows it in a window of its own (a run in the window).
    void OfferBestRuns(const Ravelo::Content& content);

    void BeginFrame(double& realDelta, double& gameDelta) override;
    void AfterLatch() override;
    void EndFrame() override;
    void BeforeActivate(const std::string& scene) override;

private:
    struct Open;
    void CloseAttempt();
    void OfferWatching(const ReplayOutcome& outcome);
    void Watch();
    // Plays the file in a window of its own: the game started again as `parking --replay FILE`.
    void Show(const std::string& path);
    std::string BestPath(int level) const;  // level from 1
    void Warn(const std::string& line);
    Engine::Runtime& _runtime;
    RunWallClock _clock;
    std::string _wholePath, _folder;
    Adverts _adverts;
    std::unique_ptr<Open> _whole, _attempt;
    ReplayFrame _frame;
    int _generation = -1;
    bool _outcomeSeen = false;
    bool _warned = false;
    int _attemptNumber = 0;
    // The best run's track of the level being played, until its ghost is made.
    std::unique_ptr<Recording> _ghost;
    pid_t _watcher = -1;  // the game playing "Watch replay" or "Watch best", until it ends
    bool _offersBest = false;
};

struct ReplayOptions {
    std::string path;
    bool force = false;   // play a file of other content or another version anyway
    bool window = false;  // in the window, at the recorded pace
};

// Plays a recording: checks it, sets up a store of its own in memory, starts its first scene and
// plays its frames, then prints the outcome and a pose hash per second to out. Problems with the
// file go to err in one line. Exit status: 0 when it played as recorded, 1 otherwise.
int RunReplay(const ReplayOptions& options, const Ravelo::Content& content, std::ostream& out, std::ostream& err);

// Where the runtime's scene stands now.
ReplayEnd EndOf(const Engine::Runtime& runtime);
std::string DescribeEnd(const ReplayEnd& end);

// The play of a loaded recording on a runtime whose store and scene are set up (tests): one
// frame per Step; the pose hashes and outcomes it saw so far.
class Replayer final : public Engine::FrameTap {
public:
    Replayer(Engine::Runtime& runtime, const Recording& recording);
    ~Replayer() override;
    Replayer(const Replayer&) = delete;
    Replayer& operator=(const Replayer&) = delete;
    bool Done() const { return _next >= _rec.frames.size(); }
    std::size_t FramesPlayed() const { return _next; }
    const std::vector<std::uint64_t>& PoseHashes() const { return _hashes; }
    const std::vector<ReplayOutcome>& Outcomes() const { return _outcomes; }
    const ReplayEnd& End() const { return _end; }

    void BeginFrame(double& realDelta, double& gameDelta) override;
    void AfterLatch() override;
    void EndFrame() override;

private:
    Engine::Runtime& _runtime;
    const Recording& _rec;
    RunWallClock _clock;
    std::size_t _next = 0;
    std::vector<std::uint64_t> _hashes;
    std::vector<ReplayOutcome> _outcomes;
    ReplayEnd _end;
    int _firstGeneration;  // the scene the replay starts, once started
    int _generation = -1;
    bool _outcomeSeen = false;
};

// What a play of a recording saw.
struct ReplayResult {
    int status = 0;  // the window's, when it did not open
    std::size_t played = 0;
    std::vector<std::uint64_t> poseHashes;
    std::vector<ReplayOutcome> outcomes;
    ReplayEnd end;
};
// Plays a checked recording on a store of its own in memory, headless or in the window.
ReplayResult PlayRecording(const Recording& recording, const Ravelo::Content& content, bool window);

// Sets the store, the random source and the advert mode a recording starts from. The store must
// be empty (a fresh one in memory).
void PrepareReplay(const Recording& recording, Engine::PreferenceStore& store);
// One line on why the recording cannot be played here, or empty.
std::string CheckReplay(const Recording& recording, const Ravelo::Content& content, bool force);

}  // namespace App
