/*
 * Plays random games on several devices and checks that all of them end up holding the same counts
 * as a ledger. Begin resets the state, Draw and DrawInstallation choose actions, and Apply carries
 * them out while Book adds each change to _ledger and to the device's unsent list. An upload moves
 * that list into _onServer; a put-back or a removed device takes what was not sent off the ledger
 * again. SyncAllAndCompare brings the devices onto one account and compares them, and after a
 * failure Shrink looks for a shorter list of actions that fails alike.
 */
#include "support/game/counts_model.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/app_managers.h"
#include "meta/economy/models/wallet_model.h"
#include "meta/economy/rewards_manager.h"
#include "profile/models/cloud_sync_model.h"
#include "profile/models/user_stats_model.h"
#include "support/count_seeds.h"

namespace Quarn::Corvane {
namespace {

constexpr const char* Coins = "coins";
constexpr const char* Keys = "keys";
constexpr const char* Boards = "boards";
constexpr const char* Runs = "runs";
constexpr const char* Boxes = "boxes opened";
constexpr const char* StartUps = "start-ups";
constexpr int StartingGifts = 5;  ///< Of keys and of boards, as a new profile has them.
constexpr const char* MainAccount = "robin";
/// The player's other accounts, each made by its first device; the last only when devices move often.
constexpr const char* OtherAccounts[] = {"ada", "bea", "cyd"};

// The names here must be the same set that Begin puts into _ledger: SyncAllAndCompare compares the
// two as a whole, and BookChanges looks each name up with at.
ModelCounts CountsOf(const ProfileModel& profile) {
    int boxes = 0;
    for (const auto& [id, opened] : profile.Wallet().LootBoxesOpened) boxes += opened;
    return {{Coins, profile.Wallet().GetCurrency(CurrencyType::Coins)},
            {Keys, profile.Wallet().GetCurrency(CurrencyType::Keys)},
            {Boards, profile.Wallet().GetCurrency(CurrencyType::Hoverboards)},
            {Runs, profile.Stats().TotalRuns},
            {Boxes, boxes},
            {StartUps, profile.Stats().NumSessions}};
}

std::string Describe(const ModelCounts& counts) {
    std::string text;
    for (const auto& [name, amount] : counts) text += fmt::format("{} {}, ", amount, name);
    return text;
}

std::string Describe(const std::vector<ModelAction>& actions) {
    std::string text;
    for (const ModelAction& action : actions) {
        if (action.minutes) text += fmt::format("+{}m ", action.minutes);
        text += action.Describe() + "; ";
    }
    return text;
}

}  // namespace

// The same field means different things by kind. For a NewDevice, keys is the coins that its copy
// earns; for AheadPutBack it is the number of sends; for an Install, days is the coins earned
// after the link. Each text must follow the reading that Apply gives the field.
std::string ModelAction::Describe() const {
    const std::string on = device + " ";
    switch (kind) {
        case NewDevice:
            return fmt::format("{}{}{}links", on, coins ? fmt::format("earns {} before it links, ", coins) : "",
                               folder.empty() ? "" : fmt::format("is copied to {}, which earns {}, ", folder, keys));
        case Earn:
            return fmt::format("{}earns {}", on, coins);
        case OpenBox:
            return on + "opens a box";
        case Spend:
            return fmt::format("{}spends up to {} coins, {} keys and {} boards", on, coins, keys, boards);
        case Run:
            return fmt::format("{}runs and earns {} keys and {} boards", on, keys, boards);
        case Sync:
            return on + "syncs";
        case Network:
            return on + "goes offline or back online";
        case LoseRecord:
            return on + "loses its record";
        case Move:
            return fmt::format("{}is moved to {}{}", on, folder, flag ? " and loses its record" : "");
        case BackUp:
            return on + "is backed up";
        case PutBack:
            return on + "is put back from its backup";
        case Copy:
            return fmt::format("{}syncs and is copied to {}", on, folder);
        case Clock:
            return fmt::format("{}'s clock is set {} days and {} hours off", on, days, hours);
        // boards holds one octal digit for each send, the lowest digit for the first, which is why
        // it is printed in octal.
        case AheadPutBack:
            return fmt::format(
                "{}is backed up, {}sends {} times with a box at the clocks {:o} (octal: +0, +2 h, +2 days, -2 h), "
                "earns {} and opens a box with its clock {} days and {} hours ahead and syncs, is put back from its "
                "backup, earns {} coins and 4 keys, runs and opens a box offline, and syncs at its next launch",
                on, flag ? "loses its record, " : "", keys, boards, coins, days, hours, coins / 2 + 1);
        case ClosedAsSent:
            return fmt::format("{}earns {} and a run and is closed as it uploads", on, coins);
        case Relaunch:
            return on + "relaunches";
        case OtherAccount:
            return fmt::format("{}links the account {}, earns {} and a run, and syncs", on, folder, coins);
        case JoinAccounts:
            return fmt::format("{}{}links the player's account", on, boards ? "rides a board of its account's, " : "");
        case MoveAccount:
            return fmt::format("{}moves onto the account {}", on, folder);
        case Install:
            return fmt::format(
                "{}{}{}{}links{}{}, and is gone", on,
                coins ? fmt::format("earns {}{} before it links, ", coins, flag ? " and a run" : "") : "",
                keys ? "spends 2 starting keys and a board, " : "", boards ? "relaunches, " : "",
                days ? fmt::format(", earns {}", days) : "", folder.empty() ? "" : " and syncs");
    }
    return "?";
}

std::string ModelFigures::Describe() const {
    return fmt::format(
        "{} devices, {} launches, {} put-backs of which {} right after sends with the clock ahead, {} records lost, {} "
        "moves between accounts",
        devices, launches, putBacks, putBacksAfterAheadSends, recordsLost, accountMoves);
}

// Both callbacks capture this, so they may run only while the model lives.
CountsModel::CountsModel(PlayerDevices& devices) : _devices(devices) {
    _devices.onUploaded = [this](PlayerDevice& device) { Uploaded(device); };
    _devices.onLaunched = [this](PlayerDevice& device) {
        const auto found = std::ranges::find(_playing, &device, &Played::device);
        // A launch is booked like an earned count, and stays unsent until the device's next
        // upload.
        if (found != _playing.end()) Book(*found, StartUps, 1);
        ++_figures.launches;
    };
}

/// On any of the player's accounts: that account's copy meets the player's at the end, if not before.
void CountsModel::Uploaded(PlayerDevice& device) {
    const auto found = std::ranges::find(_playing, &device, &Played::device);
    if (found == _playing.end()) return;
    for (const Change& change : found->unsent) _onServer[change.count] += change.amount;
    // What the backup holds has now been sent, so the mark falls to 0 and a later put-back forgets
    // just what is booked from here on. With three changes unsent at the backup and two after it,
    // this upload takes all five, and only later ones can be lost.
    if (found->atBackup) found->atBackup = 0;
    found->unsent.clear();
}

// The two entries belong together: the ledger says what the devices must hold in the end, and the
// unsent list what can still be lost or is missing on the server. Spending is a negative amount.
void CountsModel::Book(Played& played, const std::string& count, int amount) {
    played.unsent.push_back({count, amount});
    _ledger[count] += amount;
}

/// What the server holds of a count beyond what devices spent that it does not hold yet: spending within it is never
/// more than the devices shared, so no overspend is given back.
int CountsModel::Spendable(const std::string& count) const {
    // With 50 on the server and unsent spending of 20 on one device and 10 on another, 20 remain.
    // Unsent earnings are left out, as the server does not hold them yet. The result can fall
    // below zero, which the caller must expect.
    int spendable = _onServer.contains(count) ? _onServer.at(count) : 0;
    for (const Played& played : _playing) {
        for (const Change& change : played.unsent) {
            if (change.count == count && change.amount < 0) spendable += change.amount;
        }
    }
    return spendable;
}

// The pointer leads into _playing, so it must not be used after an entry is added or erased.
CountsModel::Played* CountsModel::Find(const std::string& name) {
    const auto found = std::ranges::find(_playing, name, [](const Played& played) { return played.device->name; });
    return found == _playing.end() ? nullptr : &*found;
}

// Adding an entry may move the others, so a caller that holds a Played from before must look it up
// again.
CountsModel::Played& CountsModel::AddDevice(const std::string& name) {
    ++_figures.devices;
    return _playing.emplace_back(Played{.device = &_devices.NewDevice(name)});
}

/// Ends the device's game, if it runs, so that its folder may change.
void CountsModel::Stop(const Played& played) {
    if (_devices.Running() == played.device) _devices.Close();
}

void CountsModel::Sync(Played& played) {
    // Offline or unlinked devices are left as they are; their changes stay in the unsent list.
    if (!played.device->isOnline || !played.isLinked) return;
    Use(played);
    _devices.Sync();
}

void CountsModel::LinkToAccount(Played& played) {
    // An offline device keeps its present account, or none, until a later link. SyncAllAndCompare
    // puts all devices online and links those that remain.
    if (!played.device->isOnline) return;
    Use(played);
    if (played.isOfOtherAccount) ++_figures.accountMoves;
    played.isOfOtherAccount = false;
    // A failed link does not stop the game: it is noted in _broken, which makes the final
    // comparison report a failure.
    if (!_devices.Link(AuthProvider::Play, MainAccount)) _broken += played.device->name + " could not link; ";
    played.isLinked = true;
    // From here on the account has its starting gifts, so what a new installation spends of its
    // own before linking no longer counts against the ledger.
    _hasAccount = true;
}

void CountsModel::EarnCoins(Played& played, int coins) {
    // Use comes before CurrentProfile wherever counts change, since the profile reached is that of
    // the running game.
    Use(played);
    CurrentProfile().Wallet().AddCurrency(CurrencyType::Coins, coins, RewardOrigin::Pickup);
    Book(played, Coins, coins);
}

// Books whatever differs from the counts taken before an action whose outcome is not known in
// advance. Coins going from 100 to 130 and boxes from 0 to 1 give two changes; equal counts give
// none.
void CountsModel::BookChanges(Played& played, const ModelCounts& before) {
    for (const auto& [count, now] : CountsOf(CurrentProfile())) {
        if (const int change = now - before.at(count)) Book(played, count, change);
    }
}

void CountsModel::OpenBox(Played& played) {
    // What another account gains of keys and boards would count before what it spent of its gifts.
    if (played.isOfOtherAccount) return;
    Use(played);
    // Taken after Use: a launch is booked by onLaunched already, and would otherwise show up as a
    // difference here too.
    const ModelCounts before = CountsOf(CurrentProfile());
    AppManagers::Rewards().OpenLootBox(RewardsManager::MysteryBoxId);
    BookChanges(played, before);
}

void CountsModel::BackUp(Played& played) {
    Stop(played);
    played.backup = PlayerDevices::CopyOfData(*played.device);
    // Splits the unsent list: entries before this mark are in the copied files, later ones are
    // not.
    played.atBackup = played.unsent.size();
    // An empty name stands for the player's main account, which PutBack reads back in the same
    // way.
    played.backupAccount = played.isOfOtherAccount ? played.otherAccount : std::string();
    played.isBackupLinked = played.isLinked;
}

/// Puts the device back from its backup, if it has one of its current files: what it did since is lost, but for
/// what the server took, and it is on the account that its files are on.
void CountsModel::PutBack(Played& played) {
    if (!played.backup || !played.atBackup) return;
    Stop(played);
    ++_figures.putBacks;
    played.isOfOtherAccount = !played.backupAccount.empty();
    if (played.isOfOtherAccount) played.otherAccount = played.backupAccount;
    played.isLinked = played.isBackupLinked;
    // Must run before the resize below, which drops the entries that are read here. The changes
    // ahead of the mark stay unsent, because the restored files still hold them.
    for (size_t change = *played.atBackup; change < played.unsent.size(); ++change) Forget(played.unsent[change]);
    played.unsent.resize(*played.atBackup);
    PlayerDevices::PutBack(*played.device, *played.backup);
    // A backup serves once; with both cleared, Draw chooses a new backup for this device before
    // another put-back.
    played.backup.reset();
    played.atBackup.reset();
}

void CountsModel::EarnRun(Played& played) {
    Use(played);
    CurrentProfile().Stats().AddTotalRuns(1);
    Book(played, Runs, 1);
}

// A whole story in one action, so that Shrink keeps or removes it as one step.
void CountsModel::AheadPutBack(Played& played, const ModelAction& action) {
    PlayerDevice& device = *played.device;
    // The story needs sends that succeed on the main account; in other states only the action's
    // minutes pass.
    if (played.isOfOtherAccount || !device.isOnline || !played.isLinked) return;
    BackUp(played);
    // The record goes after the backup was taken, so the copied files date from before the loss.
    if (action.flag) {
        std::filesystem::remove(device.Profile() / CloudSyncModel::FilePath);
        ++_figures.recordsLost;
    }
    // The offsets below are added to the one the device already had, which is restored before the
    // put-back.
    const TimeSpan right = device.clockOffset;
    static constexpr int HoursOff[] = {0, 2, 48, -2};
    int clocks = action.boards;
    for (int send = 0; send < action.keys; ++send, clocks /= 8) {
        // Takes the lowest octal digit, and the loop then divides it away; digits 4 to 7 repeat
        // the offsets of 0 to 3. With boards at 17, octal 21, the first send is 2 hours ahead, the
        // second 48 hours, and a third is on time.
        device.clockOffset = right + TimeSpan::FromHours(HoursOff[clocks % 8 % 4]);
        // The amount differs by send, so a gap in coins hints at which one was lost.
        EarnCoins(played, 10 + send);
        OpenBox(played);
        Sync(played);
        // The game is closed before the next pass sets another clock offset, so the clock does not
        // jump while it runs.
        Stop(played);
        _devices.Pass(TimeSpan::FromMinutes(1));
    }
    device.clockOffset = right + TimeSpan::FromDays(action.days) + TimeSpan::FromHours(action.hours);
    EarnCoins(played, action.coins);
    OpenBox(played);
    Sync(played);
    Stop(played);
    device.clockOffset = right;
    // PutBack can return without doing anything, so the figure is compared to learn whether it
    // took place.
    const int putBacks = _figures.putBacks;
    PutBack(played);
    if (_figures.putBacks != putBacks) ++_figures.putBacksAfterAheadSends;
    // It plays offline from its backup's files, and syncs at a later launch, each a minute on.
    device.isOnline = false;
    _devices.Pass(TimeSpan::FromMinutes(1));
    EarnCoins(played, action.coins / 2 + 1);
    CurrentProfile().Wallet().AddCurrency(CurrencyType::Keys, 4, RewardOrigin::Mission);
    Book(played, Keys, 4);
    EarnRun(played);
    OpenBox(played);
    Stop(played);
    // Goes online only once the game is closed, so the offline play is sent by a new launch.
    device.isOnline = true;
    _devices.Pass(TimeSpan::FromMinutes(1));
    Sync(played);
}

/// Links the provider of that account, whose device this is not on: the device moves onto it, and the two accounts'
/// copies join there.
void CountsModel::MoveAccount(Played& played, const std::string& account) {
    if (!played.device->isOnline || !played.isLinked) return;
    // The way back to the main account is an ordinary link, which also clears the mark of the
    // other account. A device that is on it already does nothing.
    if (account == MainAccount) {
        if (played.isOfOtherAccount) LinkToAccount(played);
        return;
    }
    if (played.isOfOtherAccount && played.otherAccount == account) return;
    Use(played);
    if (!_devices.Link(AuthProvider::Facebook, account)) _broken += played.device->name + " could not move; ";
    played.isOfOtherAccount = true;
    played.otherAccount = account;
    ++_figures.accountMoves;
}

/// Draws the next step from what the devices are now.
ModelAction CountsModel::Draw() {
    // Needs at least one device in the list, which Play ensures by making its devices before it
    // draws.
    const Played& played = _playing[Pick(0, static_cast<int>(_playing.size()) - 1)];
    // Earn is the preset kind, so the cases that only set coins are complete.
    ModelAction action{.kind = ModelAction::Earn, .device = played.device->name, .minutes = Pick(1, 240)};
    // Of the 18 values, three sync or join accounts, and 16 and 17 fall to the default. The seed
    // fixes the whole sequence of draws, so adding, dropping or moving a Pick makes a known seed
    // play a different game.
    switch (Pick(0, 17)) {
        case 0:
            action.coins = Pick(1, 500);
            break;
        case 1:
            if (Pick(0, 1) == 0) {
                action.kind = ModelAction::OpenBox;
            } else {
                action.coins = Pick(1, 500);
            }
            break;
        case 2:
            action.kind = ModelAction::Spend;
            action.coins = Pick(1, 400);
            // Zero in half of the draws, otherwise 1 to 3.
            action.keys = Pick(0, 1) * Pick(1, 3);
            action.boards = Pick(0, 2) == 0;
            break;
        case 3:
            action.kind = ModelAction::Run;
            action.keys = Pick(1, 3);
            action.boards = Pick(0, 3) == 0;
            break;
        case 4:
        case 5:
        case 6:
            // A device on another account joins the player's instead of syncing. There boards is a
            // flag: 1 has it ride a board first.
            action.kind = played.isOfOtherAccount ? ModelAction::JoinAccounts : ModelAction::Sync;
            if (played.isOfOtherAccount && !_kind.movesOften) action.boards = Pick(0, 1);
            break;
        case 7:
            action.kind = ModelAction::Network;
            break;
        case 8:
            action.kind = ModelAction::LoseRecord;
            break;
        case 9:
            action.kind = ModelAction::Move;
            action.folder = fmt::format("moved {}", ++_moves);
            action.flag = Pick(0, 1) == 0;
            break;
        case 10:
            // Depends on the state: a device without a usable backup makes one, and a later draw
            // puts it back.
            action.kind = played.backup && played.atBackup ? ModelAction::PutBack : ModelAction::BackUp;
            // Or put back right after sends, the last with the clock ahead.
            if (action.kind == ModelAction::PutBack && Pick(0, 1) == 0) DrawAheadPutBack(action);
            break;
        case 11:
            action.kind = ModelAction::Copy;
            action.folder = fmt::format("copy {} of {}", ++_copies, played.device->name);
            break;
        case 12: {
            // Zero stands twice, so two draws in seven set the clock right.
            static constexpr int days[] = {-2, -1, 0, 0, 1, 2, 3};
            action.kind = ModelAction::Clock;
            action.days = days[Pick(0, static_cast<int>(std::size(days)) - 1)];
            if (Pick(0, 2) == 0) {
                // Hours off either way, or ahead before a put-back from an older backup.
                action.hours = Pick(1, 5) * (Pick(0, 1) == 0 ? 1 : -1);
                // Hours replace the days drawn above. DrawAheadPutBack, if chosen next, overwrites
                // both again.
                action.days = 0;
                if (Pick(0, 1) == 0) DrawAheadPutBack(action);
            }
            break;
        }
        case 13:
            action.kind = ModelAction::ClosedAsSent;
            action.coins = Pick(1, 200);
            break;
        case 14:
            action.kind = ModelAction::Relaunch;
            break;
        case 15: {
            // A second account and then a third (and a fourth), each with a first device and one that joins it,
            // which move onto the player's account one by one.
            const int accounts = _kind.movesOften ? 3 : 2;
            // At most two devices for each account, so 4, or 6 where devices move often, and none
            // before two installations were drawn. Otherwise the device drawn above relaunches.
            if (_otherDevices >= 2 * accounts || _installed < 2) {
                action.kind = ModelAction::Relaunch;
                break;
            }
            action.kind = ModelAction::OtherAccount;
            // Halving the counter gives the account and its remainder the device: 0 is device 1 of
            // ada, 1 is device 2 of ada, 2 is device 1 of bea.
            action.folder = OtherAccounts[_otherDevices / 2];
            action.device = fmt::format("device {} of {}", _otherDevices % 2 + 1, action.folder);
            ++_otherDevices;
            action.coins = Pick(1, 300);
            break;
        }
        default:
            // With no keys and boards set, this books a run alone.
            action.kind = ModelAction::Run;
            // Onto another of the player's accounts that is not the device's own.
            if (_kind.movesOften && !_otherGifts.empty()) {
                std::vector<std::string> accounts = {MainAccount};
                for (const auto& [account, gifts] : _otherGifts) {
                    if (!played.isOfOtherAccount || played.otherAccount != account) accounts.push_back(account);
                }
                // The main account was put first, so this removes it for a device that is on it.
                // The list cannot end up empty: such a device may go to any account in
                // _otherGifts, and one on another account may go to the main one.
                if (!played.isOfOtherAccount) accounts.erase(accounts.begin());
                action.kind = ModelAction::MoveAccount;
                action.folder = accounts[Pick(0, static_cast<int>(accounts.size()) - 1)];
            }
            break;
    }
    return action;
}

void CountsModel::DrawAheadPutBack(ModelAction& action) {
    action.kind = ModelAction::AheadPutBack;
    action.flag = Pick(0, 2) == 0;
    action.keys = Pick(0, 3);
    // Three octal digits, 0 to 511, enough for the three sends that keys allows at most; spare
    // digits are ignored.
    action.boards = Pick(0, 8 * 8 * 8 - 1);
    action.days = Pick(0, 2);
    // Without a day ahead at least one hour is drawn, so the last send has its clock ahead in any
    // case.
    action.hours = action.days == 0 ? Pick(1, 5) : Pick(0, 5);
    action.coins = Pick(1, 100);
}

ModelAction CountsModel::DrawInstallation() {
    ModelAction action{
        .kind = ModelAction::Install, .device = "installation " + std::to_string(++_installed), .minutes = Pick(1, 60)};
    // Half of the installations link with nothing done before.
    if (Pick(0, 1) == 0) {
        action.coins = Pick(1, 30);
        action.flag = Pick(0, 2) == 0;
        // No account spends its gifts where devices move often.
        action.keys = Pick(0, 2) == 0 && !_kind.movesOften;
        action.boards = Pick(0, 3) == 0;
    }
    if (Pick(0, 2) == 0) {
        action.days = Pick(1, 30);
        // Only whether this is empty matters for an installation: any text makes it sync before it
        // is gone.
        if (Pick(0, 1) == 0) action.folder = "sends";
    }
    return action;
}

void CountsModel::Apply(const ModelAction& action) {
    // Time passes even if the action then does nothing. Shrink relies on minutes alone deciding
    // the time when it hands those of removed steps to the next one.
    _devices.Pass(TimeSpan::FromMinutes(action.minutes));
    if (action.kind == ModelAction::NewDevice || action.kind == ModelAction::OtherAccount ||
        action.kind == ModelAction::Install) {
        // These kinds make their device, so a name already in play means there is nothing to do.
        if (Find(action.device)) return;
        Played& played = AddDevice(action.device);
        if (action.kind == ModelAction::OtherAccount) {
            Use(played);
            const std::string account = action.folder.empty() ? "ada" : action.folder;
            if (!_devices.Link(AuthProvider::Facebook, account)) _broken = "the other account could not link; ";
            played.isLinked = played.isOfOtherAccount = true;
            played.otherAccount = account;
            // The number counts the account's starting boards that can still be ridden before a
            // device leaves it. For the account's second device the entry exists and stays as it
            // is.
            _otherGifts.try_emplace(account, StartingGifts);
            EarnCoins(played, action.coins);
            EarnRun(played);
            // That account's copy holds them, and the player's once the two are joined.
            _devices.Sync();
            return;
        }
        if (action.coins) EarnCoins(played, action.coins);
        if (action.kind == ModelAction::NewDevice && !action.folder.empty()) return CopyBeforeLink(played, action);
        if (action.kind == ModelAction::NewDevice) return LinkToAccount(played);
        if (action.flag) EarnRun(played);
        if (action.keys) {
            // Of its own starting gifts: spent here, and the account's are not lowered for it, unless this is the
            // account's first device, whose gifts are the account's.
            Use(played);
            CurrentProfile().Wallet().RemoveCurrency(CurrencyType::Keys, 2);
            CurrentProfile().Wallet().RemoveCurrency(CurrencyType::Hoverboards, 1);
            if (!_hasAccount) {
                Book(played, Keys, -2);
                Book(played, Boards, -1);
            }
        }
        // A flag here: the installation is closed and started again before it links.
        if (action.boards) {
            Stop(played);
            Use(played);
        }
        LinkToAccount(played);
        if (action.days) EarnCoins(played, action.days);
        if (!action.folder.empty()) Sync(played);
        Stop(played);
        // What it has not sent by now goes with it, so the ledger must not expect it.
        for (const Change& change : played.unsent) Forget(change);
        // Kept apart from the entry, because played refers to memory that the erase below gives
        // up. The entry goes first, so that _playing holds no pointer to a removed device.
        PlayerDevice* device = played.device;
        std::erase_if(_playing, [&](const Played& kept) { return kept.device == device; });
        _devices.Remove(*device);
        return;
    }
    Played* found = Find(action.device);
    // Shrink can remove the step that made this device, and its later steps then do nothing.
    if (!found) return;
    Played& played = *found;
    PlayerDevice& device = *played.device;
    switch (action.kind) {
        case ModelAction::Earn:
            EarnCoins(played, action.coins);
            break;
        case ModelAction::OpenBox:
            OpenBox(played);
            break;
        case ModelAction::MoveAccount:
            MoveAccount(played, action.folder);
            break;
        case ModelAction::Spend: {
            if (played.isOfOtherAccount) break;
            Use(played);
            const auto spend = [&](const char* count, CurrencyType type, int most) {
                // Where devices move often, only coins are spent: two devices that spend of keys or boards at once
                // can take a balance below its gifts, which a move then gives back.
                if (_kind.movesOften && type != CurrencyType::Coins) return;
                // The least of what is asked, what the device holds and what the server covers:
                // asked 300, holding 250 and with 120 spendable, it spends 120. The last can be
                // zero or negative, hence the check below.
                const int amount = std::min({most, CurrentProfile().Wallet().GetCurrency(type), Spendable(count)});
                if (amount <= 0) return;
                CurrentProfile().Wallet().RemoveCurrency(type, amount);
                Book(played, count, -amount);
            };
            spend(Coins, CurrencyType::Coins, action.coins);
            spend(Keys, CurrencyType::Keys, action.keys);
            spend(Boards, CurrencyType::Hoverboards, action.boards);
            break;
        }
        case ModelAction::Run:
            EarnRun(played);
            // What another account earns of keys and boards would count before what it spent of its gifts.
            if (played.isOfOtherAccount) break;
            if (action.keys) {
                CurrentProfile().Wallet().AddCurrency(CurrencyType::Keys, action.keys, RewardOrigin::Mission);
                Book(played, Keys, action.keys);
            }
            if (action.boards) {
                CurrentProfile().Wallet().AddCurrency(CurrencyType::Hoverboards, action.boards, RewardOrigin::Mission);
                Book(played, Boards, action.boards);
            }
            break;
        case ModelAction::Sync:
            Sync(played);
            break;
        case ModelAction::JoinAccounts:
            if (!played.isOfOtherAccount) break;
            // Each ride uses up one of the account's starting gifts, so at most five are taken
            // over all its devices.
            if (int& gifts = _otherGifts[played.otherAccount]; action.boards && device.isOnline && gifts > 0) {
                // With all its account's play before it: what it spends of that account's gifts stays spent there,
                // so the ledger takes none of it, unless it is the first device of the player's account, whose gifts
                // are then what it holds.
                Use(played);
                _devices.Sync();
                if (CurrentProfile().Wallet().RemoveCurrency(CurrencyType::Hoverboards, 1)) {
                    --gifts;
                    if (!_hasAccount) Book(played, Boards, -1);
                }
                // Sends the ride to the account it belongs to, before the link leaves that
                // account.
                _devices.Sync();
            }
            LinkToAccount(played);
            break;
        case ModelAction::Network:
            Stop(played);
            device.isOnline = !device.isOnline;
            break;
        case ModelAction::LoseRecord:
            Stop(played);
            std::filesystem::remove(device.Profile() / CloudSyncModel::FilePath);
            ++_figures.recordsLost;
            break;
        case ModelAction::Move:
            Stop(played);
            PlayerDevices::MoveFolder(device, action.folder);
            if (action.flag) {
                std::filesystem::remove(device.Profile() / CloudSyncModel::FilePath);
                ++_figures.recordsLost;
            }
            break;
        case ModelAction::BackUp:
            BackUp(played);
            break;
        case ModelAction::PutBack:
            PutBack(played);
            break;
        case ModelAction::AheadPutBack:
            AheadPutBack(played, action);
            break;
        case ModelAction::Copy: {
            // Just after it sent all it holds.
            if (played.isOfOtherAccount) break;
            Sync(played);
            // With changes still unsent, both devices would hold them while the ledger has booked
            // them once. A sync that could not run, or a name already in play, also ends the copy
            // here.
            if (!device.isOnline || !played.isLinked || !played.unsent.empty() || Find(action.folder)) break;
            Stop(played);
            // This may move played in the list, so what follows uses device, which refers to the
            // device itself.
            Played& copy = AddDevice(action.folder);
            PlayerDevices::CopyData(device, *copy.device);
            copy.isLinked = true;
            break;
        }
        case ModelAction::Clock:
            Stop(played);
            // Set from zero, not added to an earlier offset, so 0 days and 0 hours put the clock
            // right.
            device.clockOffset = TimeSpan::FromDays(action.days) + TimeSpan::FromHours(action.hours);
            break;
        case ModelAction::ClosedAsSent:
            if (!device.isOnline || !played.isLinked) break;
            EarnCoins(played, action.coins);
            EarnRun(played);
            _devices.CloseWhileUploading();
            // Otherwise Play would report them as unexpected errors after this step.
            _devices.TakeLoggedErrors();  // of the upload that failed
            break;
        case ModelAction::Relaunch:
            Stop(played);
            Use(played);
            break;
        default:
            break;
    }
}

void CountsModel::CopyBeforeLink(Played& origin, const ModelAction& action) {
    if (Find(action.folder)) return LinkToAccount(origin);
    // Starts the game and closes it again, so that the folder holds a played profile even where
    // the device earned no coins.
    Use(origin);
    Stop(origin);
    const PlayerDevice& from = *origin.device;
    // Adding the copy may move `origin` in the list.
    Played& copy = AddDevice(action.folder);
    // The copy now holds its origin's coins too, yet they are booked once, for the origin: both
    // devices carry the same earnings, which the account must not count twice.
    PlayerDevices::CopyData(from, *copy.device);
    EarnCoins(copy, action.keys);
    // Looked up again by name, as the reference passed in may no longer be valid.
    Played& linking = *Find(action.device);
    // Read before the link, which sets _hasAccount itself.
    const bool joinsAnAccount = _hasAccount;
    LinkToAccount(linking);
    Played& copied = *Find(action.folder);
    // Where the origin is offline or joined an account that existed already, the copy links by
    // itself like any other device.
    if (!linking.device->isOnline || joinsAnAccount) return LinkToAccount(copied);
    // Its origin's link made the account that it holds too: it syncs at its next launch, however soon.
    Use(copied);
    copied.isLinked = true;
    // Still the default value means that no sync took place at that launch.
    if (CurrentProfile().CloudSync().LastSync == CloudSyncModel::DefaultValue) {
        _broken += copied.device->name + " did not meet its account at its launch after its origin linked; ";
    }
}

std::string CountsModel::SyncAllAndCompare() {
    for (Played& played : _playing) {
        // Closed first, so that the network state changes between two launches, as in the Network
        // action.
        Stop(played);
        played.device->isOnline = true;
    }
    // A copy that an account's server took, and that none of its devices holds any more, meets the player's account
    // through a new phone.
    for (const auto& [account, gifts] : _otherGifts) {
        Played& phone = AddDevice("a new phone on " + account);
        Use(phone);
        if (!_devices.Link(AuthProvider::Facebook, account)) _broken += phone.device->name + " could not link; ";
        phone.isLinked = phone.isOfOtherAccount = true;
        phone.otherAccount = account;
    }
    for (Played& played : _playing) {
        if (played.isOfOtherAccount || !played.isLinked) LinkToAccount(played);
    }
    std::string differences = _broken;
    _failedAs.clear();
    if (!_broken.empty()) _failedAs.insert("broken");
    // In the first round a device cannot yet have what those behind it in the list send; by the
    // second all has been sent, so only that one is compared.
    for (int round = 0; round < 2; ++round) {
        for (Played& played : _playing) {
            Sync(played);
            const ModelCounts counts = CountsOf(CurrentProfile());
            // Compared right after the device's own sync, because the launch of the next one can
            // raise the start-ups in the ledger.
            if (round == 1 && counts != _ledger) {
                differences +=
                    fmt::format("{} holds {}of {}; ", played.device->name, Describe(counts), Describe(_ledger));
                for (const auto& [name, amount] : counts) {
                    const int earned = _ledger.contains(name) ? _ledger.at(name) : 0;
                    // Keeps the kind of failure without its amounts, such as "coins over" or "keys
                    // under", for Shrink to compare.
                    if (amount != earned) _failedAs.insert(name + (amount > earned ? " over" : " under"));
                }
            }
        }
    }
    _devices.Close();
    return differences;
}

void CountsModel::Begin(unsigned seed) {
    // Cleared before the devices are forgotten, since the entries point to them.
    _playing.clear();
    _devices.ForgetAll();
    _random.seed(seed);
    // The gifts are counted once and not per device: they are those of the one account that the
    // devices end up sharing.
    _ledger = {{Coins, 0}, {Keys, StartingGifts}, {Boards, StartingGifts}, {Runs, 0}, {Boxes, 0}, {StartUps, 0}};
    // The server starts with the gifts as well, or Spendable would let no device spend them.
    _onServer = _ledger;
    _installed = _moves = _copies = 0;
    _otherDevices = 0;
    _otherGifts.clear();
    _hasAccount = false;
    _broken.clear();
    _figures = {};
}

std::string CountsModel::UnexpectedErrors() {
    std::string unexpected;
    // Takes the errors, so each call reports only those since the last. The ones that tell of
    // being offline are expected, as devices are taken offline in play.
    for (const std::string& error : _devices.TakeLoggedErrors()) {
        const bool isOffline = error.find("The game is offline") != std::string::npos;
        if (!isOffline) unexpected += error + "\n";
    }
    return unexpected;
}

/// Plays the actions from the start: where the devices end differing from the _ledger.
std::string CountsModel::Replay(const std::vector<ModelAction>& actions) {
    // Any seed would do, as the actions are given and Apply draws none.
    Begin(0);
    for (const ModelAction& action : actions) Apply(action);
    const std::string differences = SyncAllAndCompare();
    // Logged errors are dropped, so only differing counts and failed links make a replay fail.
    _devices.TakeLoggedErrors();
    return differences;
}

// By removing ever smaller runs of them.
std::vector<ModelAction> CountsModel::Shrink(std::vector<ModelAction> actions) {
    // Copied, because each Replay overwrites _failedAs.
    const std::set<std::string> failedAs = _failedAs;
    // For 40 actions the lengths are 20, 10, 5, 2 and 1; a single action is returned as it is.
    for (size_t length = actions.size() / 2; length > 0; length /= 2) {
        for (size_t from = 0; from + length <= actions.size();) {
            std::vector<ModelAction> fewer = actions;
            // The time that the removed steps took passes before the next, so that the rest keep their times.
            if (from + length < fewer.size()) {
                for (size_t removed = from; removed < from + length; ++removed) {
                    fewer[from + length].minutes += fewer[removed].minutes;
                }
            }
            fewer.erase(fewer.begin() + static_cast<ptrdiff_t>(from),
                        fewer.begin() + static_cast<ptrdiff_t>(from + length));
            // Replay runs first and fills _failedAs. Requiring the same kinds of failure keeps the
            // search from drifting to another one. After a success from stays, since the following
            // actions have moved up to it.
            if (!Replay(fewer).empty() && _failedAs == failedAs) {
                actions = std::move(fewer);
            } else {
                from += length;
            }
        }
    }
    return actions;
}

std::string CountsModel::Play(unsigned seed, ModelKind kind, bool shrink) {
    _kind = kind;
    Begin(seed);
    std::vector<ModelAction> actions;
    std::string errors;
    const auto play = [&](ModelAction action) {
        Apply(action);
        actions.push_back(std::move(action));
        if (const std::string unexpected = UnexpectedErrors(); !unexpected.empty()) {
            // Reads the action from the list, as the parameter has been moved from by now.
            errors += fmt::format("after {}: {}", actions.back().Describe(), unexpected);
        }
    };
    const int deviceCount = kind.devices > 0 ? kind.devices : Pick(3, 5);
    for (int number = 0; number < deviceCount; ++number) {
        ModelAction action{.kind = ModelAction::NewDevice,
                           .device = "device " + std::to_string(number),
                           .coins = Pick(0, 1) * Pick(1, 100)};
        // The first device's link makes the account, which its copy must then meet: it is copied more often than not.
        const int draw = Pick(0, 2);
        // The first device is copied in two draws of three, the others in one.
        if (number == 0 ? draw != 0 : draw == 0) {
            action.folder = fmt::format("copy {} of {} before its link", ++_copies, action.device);
            action.keys = Pick(1, 100);
        }
        play(std::move(action));
    }
    int installations = kind.installations;
    const int allSteps = kind.steps + installations;
    for (int step = 0; step < allSteps; ++step) {
        // Spreads the installations evenly at random and still places them all. With 2 left and 5
        // steps to go the chance is 2 in 5; once as many steps as installations are left, each
        // step is one.
        if (installations > 0 && Pick(0, allSteps - step - 1) < installations) {
            --installations;
            play(DrawInstallation());
        } else {
            play(Draw());
        }
    }
    std::string differences = SyncAllAndCompare() + errors + UnexpectedErrors();
    if (differences.empty()) return {};
    if (shrink) {
        const std::vector<ModelAction> fewest = Shrink(actions);
        // Replayed once more for its differences, because the last attempt in Shrink may have been
        // a shorter list that passed.
        differences = fmt::format("Shrunk to {} steps: {}\n{}\nOf all: {}", fewest.size(), Describe(fewest),
                                  Replay(fewest), differences);
    }
    return differences + "\n" + Describe(actions);
}

void CountsModel::PlaySeeds(unsigned fewest, const std::function<ModelKind(unsigned seed)>& kind) {
    const CountSeeds seeds(fewest);
    // Setting the variable to anything, even to an empty text, turns shrinking on.
    const bool shrink = std::getenv("CORVANE_COUNT_SHRINK") != nullptr;
    const char* installations = std::getenv("CORVANE_COUNT_INSTALLATIONS");
    const char* steps = std::getenv("CORVANE_COUNT_STEPS");
    for (unsigned seed = seeds.first; seed <= seeds.last; ++seed) {
        ModelKind played = kind(seed);
        // The environment overrides the numbers of each seed's kind, and the line for each seed is
        // printed only then.
        if (installations) played.installations = std::atoi(installations);
        if (steps) played.steps = std::atoi(steps);
        const std::string failure = Play(seed, played, shrink);
        if (installations || steps) {
            fmt::print("seed {}, {} installations and {} steps{}: {}; {}\n", seed, played.installations, played.steps,
                       played.movesOften ? ", moving often" : "", _figures.Describe(),
                       failure.empty() ? "every device holds the ledger" : "FAILS");
        }
        if (!failure.empty()) {
            ADD_FAILURE() << "seed " << seed << ": " << failure;
            // Ends at the first seed that fails; the later ones are not played.
            return;
        }
    }
}

}  // namespace Quarn::Corvane
