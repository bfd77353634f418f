#pragma once

#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "support/game/player_devices.h"

namespace Quarn::Corvane {

/// The counts that the model follows, by name.
using ModelCounts = std::map<std::string, int>;

/// One step of the player's, as the model draws it; played again as it stands, it does what the devices then allow.
struct ModelAction {
    enum Kind {
        NewDevice,     ///< `device` starts, earns `coins` first if any, and links to the account. With `folder`, its
                       ///< folder is copied before the link to that new computer, which earns `keys` coins meanwhile
                       ///< and then meets the account at its next launch, or links itself where its origin joined one.
        Earn,          ///< Coins.
        OpenBox,       ///< Opens a box at once, as the shop does, and keeps what it gives.
        Spend,         ///< Up to `coins`, `keys` and `boards`.
        Run,           ///< A run that earns `keys` and `boards`.
        Sync,          ///< Merges the server's copy and uploads.
        Network,       ///< Goes offline, or back online.
        LoseRecord,    ///< The device's record of the counts is deleted.
        Move,          ///< The data folder is renamed to `folder`; and loses its record with `flag`.
        BackUp,        ///< The data folder is copied aside.
        PutBack,       ///< The data folder is put back from that copy.
        Copy,          ///< Just after a sync, the data folder is copied to the new computer `folder`.
        Clock,         ///< The device's clock is set `days` and `hours` off.
        ClosedAsSent,  ///< Earns `coins` and a run, and is closed as it uploads: the server never has it.
        Relaunch,
        AheadPutBack,  ///< Backed up, loses its record with `flag`, sends `keys` times first, each with a box and at
                       ///< a clock `boards` picks (+0, +2 h, +2 days, -2 h), then earns `coins` and opens a box with
                       ///< its clock `days` and `hours` ahead and syncs; its clock is set right, it is put back from
                       ///< that backup, earns, runs and opens a box offline, and syncs at its next launch.
        OtherAccount,  ///< A device of another account of the player's, `folder`, earns `coins` and a run and sends
                       ///< them there: the first device of that account, or one that joins it.
        JoinAccounts,  ///< That device links the player's account, first riding a board of its own account's with
                       ///< `boards`, which stays spent on that account's side.
        MoveAccount,   ///< The device links the account `folder`, another of the player's, and moves onto it.
        Install,       ///< An installation `device` that earns `coins` (and a run with `flag`) before it links, spends
                       ///< of its starting gifts with `keys`, relaunches with `boards`, earns `days` after it links and
                       ///< sends them with `folder` not empty, and is gone.
    };
    Kind kind;
    std::string device;
    int minutes = 0;  ///< That pass first.
    int coins = 0, keys = 0, boards = 0, days = 0, hours = 0;
    bool flag = false;
    std::string folder;

    std::string Describe() const;
};

struct ModelKind {
    int devices = 0;  ///< The player's own devices, beside the installations; 0 for 3 to 5.
    int installations = 0;
    int steps = 80;
    /// Three other accounts of the player's, whose devices and the player's own move between the four often. No
    /// device then spends keys or boards, so that no join depends on whose starting gifts count.
    bool movesOften = false;
};

/// What a seed played, beside the counts.
struct ModelFigures {
    int devices = 0, launches = 0, putBacks = 0, putBacksAfterAheadSends = 0, recordsLost = 0, accountMoves = 0;

    std::string Describe() const;
};

/// One player's devices under random honest play: play before first links, folders copied (before any link too), moved
/// and put back from backups (many right after sends with the clock ahead), records of the counts lost, offline
/// spells, clocks days ahead and behind, a game closed as it uploads, an installation's play and gone, other accounts
/// joined by a link, or moved between often. It keeps a ledger of what the play earned and spent: what a device did
/// counts once the server has taken an upload of it, on any of the player's accounts, and is lost only with an
/// installation that is gone, or a folder put back from a backup, before the server had it. At the end a new phone
/// signs in to each other account and then to the player's, so that every account's copy meets it; after the last
/// round of syncs every device must hold the ledger's coins, keys, boards, runs, boxes opened and start-ups.
class CountsModel {
public:
    explicit CountsModel(PlayerDevices& devices);

    /// Plays the seed: empty when every device ends holding the ledger, else how they differ and the steps. With
    /// `shrink`, a failing seed's steps are shrunk to the fewest that still fail, which is slow.
    std::string Play(unsigned seed, ModelKind kind, bool shrink = false);
    /// Of the seed played last.
    const ModelFigures& Figures() const { return _figures; }

    /// Plays each seed of `fewest`, or those of CORVANE_COUNT_SEEDS (a last seed, or FIRST-LAST), until one fails,
    /// shrinking it with CORVANE_COUNT_SHRINK set; adds a test failure for it. CORVANE_COUNT_INSTALLATIONS and
    /// CORVANE_COUNT_STEPS, if set, take the place of the kind's, and each seed's figures are printed.
    void PlaySeeds(unsigned fewest, const std::function<ModelKind(unsigned seed)>& kind);

private:
    /// A change that a device made, until the server takes it.
    struct Change {
        std::string count;
        int amount = 0;
    };

    /// What the model knows of a device beside the device.
    struct Played {
        PlayerDevice* device = nullptr;
        std::vector<Change> unsent;
        /// How many of `unsent` the backup holds, while it is a backup of the device's current files.
        std::optional<size_t> atBackup;
        std::shared_ptr<TemporaryFolder> backup;
        /// The account that the backup's files are on, empty for the player's, and whether they are linked.
        std::string backupAccount;
        bool isBackupLinked = false;
        bool isLinked = false;
        /// On another account, until it links the player's: it plays under that account alone.
        bool isOfOtherAccount = false;
        std::string otherAccount;  ///< That account's name, kept once it links the player's.
    };

    void Begin(unsigned seed);
    void Uploaded(PlayerDevice& device);
    int Pick(int low, int high) { return std::uniform_int_distribution(low, high)(_random); }
    void Book(Played& played, const std::string& count, int amount);
    void Forget(const Change& change) { _ledger[change.count] -= change.amount; }
    int Spendable(const std::string& count) const;
    Played* Find(const std::string& name);
    Played& AddDevice(const std::string& name);
    void Use(Played& played) { _devices.Use(*played.device); }
    void Stop(const Played& played);
    void Sync(Played& played);
    void LinkToAccount(Played& played);
    void EarnCoins(Played& played, int coins);
    void EarnRun(Played& played);
    /// Books what an action of the running device changed of the counts since `before`.
    void BookChanges(Played& played, const ModelCounts& before);
    void OpenBox(Played& played);
    void BackUp(Played& played);
    void PutBack(Played& played);
    void AheadPutBack(Played& played, const ModelAction& action);
    void MoveAccount(Played& played, const std::string& account);

    ModelAction Draw();
    void DrawAheadPutBack(ModelAction& action);
    ModelAction DrawInstallation();
    void Apply(const ModelAction& action);
    /// The copy of `origin`'s folder before its link: it plays, and meets the account once the origin is linked.
    void CopyBeforeLink(Played& origin, const ModelAction& action);
    /// Every device online syncs, twice round: where what each then holds differs from the ledger.
    std::string SyncAllAndCompare();
    /// The errors logged since the last look, but for those of a device that cannot reach the server.
    std::string UnexpectedErrors();
    std::string Replay(const std::vector<ModelAction>& actions);
    /// The fewest of the actions that still fail as they did: the same counts end over the ledger and under it.
    std::vector<ModelAction> Shrink(std::vector<ModelAction> actions);

    PlayerDevices& _devices;
    std::mt19937 _random;
    std::vector<Played> _playing;
    ModelCounts _ledger;    ///< What the play earned less what it spent.
    ModelCounts _onServer;  ///< Of that, what the server has taken.
    int _installed = 0;
    int _moves = 0;
    int _copies = 0;
    int _otherDevices = 0;  ///< Of the other accounts, two of each.
    ModelKind _kind;
    ModelFigures _figures;
    /// By the other account's name, once its first device made it: the boards of its own starting gifts that its
    /// devices have not spent yet.
    std::map<std::string, int> _otherGifts;
    bool _hasAccount = false;  ///< Some device has linked the player's account.
    std::string _broken;       ///< What went wrong beside the counts.
    /// How the last comparison failed: the counts that some device held over the ledger, and under it.
    std::set<std::string> _failedAs;
};

}  // namespace Quarn::Corvane
