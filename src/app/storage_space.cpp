/*
 * Supplies the free space of the device, byte counts as readable text, and the low-space warning
 * in the player's language. The warning texts sit in one table, and the three getters pick a row
 * by culture through WarningFor, so equal cultures give matching texts. Formatting goes through
 * InUnits, which splits a byte count into a number and a unit.
 */
#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "app/app_core.h"
#include "app/native_services.h"
#include "engine/core/services.h"
#include "engine/text/parsing.h"
#include "platform/platform.h"

namespace Quarn::Corvane {
namespace {

// Each entry is 1024 times the one before. InUnits stops at the last, so a longer list extends its
// range without other changes.
constexpr std::array Suffixes = {"B", "KB", "MB", "GB", "TB"};

// One language's texts. The culture must be written in lower case, because WarningFor lowers the
// name it looks for and then compares exactly.
struct Warning {
    std::string_view culture;
    const char* confirmLabel;
    const char* header;
    const char* body;
};

// clang-format off
constexpr Warning Warnings[] = {
    {"ar", "موافق", "مساحة القرص غير كافية!", "لقد نفدت مساحة القرص في جهازك. قم بتحرير مساحة حتى لا تخسر التقدم!"},
    {"de", "Okay", "Geringer Speicherplatz!", "Dein Gerät verfügt nur noch über wenig Speicherplatz. Schaffe etwas Platz, damit dein Spielfortschritt nicht verloren geht!"},
    {"en", "Ok", "Low disk space!", "Your device is running out of disk space. Free up some space to avoid losing progress!"},
    {"es-mx", "Ok", "¡Poco espacio de almacenamiento!", "Te estás quedando sin almacenamiento en el dispositivo. ¡Libera espacio para no perder progreso!"},
    {"es", "Vale", "¡Poco espacio de almacenamiento!", "Te estás quedando sin almacenamiento en el dispositivo. ¡Libera espacio para no perder progreso!"},
    {"fr", "Ok", "Espace disque insuffisant !", "Ton appareil manque d’espace disque. Libère de l’espace pour ne pas perdre ta progression !"},
    {"id", "Ok", "Ruang disk hampir habis!", "Perangkatmu kehabisan ruang disk. Kosongkan sebagian ruang agar progres tidak hilang!"},
    {"it", "Ok", "Spazio insufficiente!", "Il tuo dispositivo non ha abbastanza spazio di archiviazione. Libera spazio per non rischiare di perdere i progressi!"},
    {"ja", "OK", "ディスク容量の不足！", "ご利用端末のディスクの空き容量が少なくなっています。進行状況を失わないように空き容量を増やしてください！"},
    {"ko", "확인", "디스크 공간 부족!", "사용 중인 기기의 디스크 공간이 부족합니다. 공간이 부족해 진행 상황이 삭제될 수 있으니 디스크 공간을 확보하세요!"},
    {"nl", "Oké", "Weinig ruimte op harde schijf!", "Je apparaat heeft te weinig harde schijf-ruimte. Maak ruimte vrij om geen voortgang te verliezen!"},
    {"pt-br", "OK", "Pouco espaço em disco!", "Seu dispositivo está ficando sem espaço em disco. Libere algum espaço para evitar perder seu progresso!"},
    {"pt-pt", "OK", "Pouco espaço no disco!", "O teu dispositivo está a ficar sem espaço no disco. Liberta algum espaço para não perderes o teu progresso!"},
    {"ru", "ОК", "Мало свободного места на диске!", "На диске вашего устройства заканчивается свободное место. Освободите память, чтобы не потерять прогресс прохождения!"},
    {"th", "ตกลง", "พื้นที่ดิสก์น้อย!", "พื้นที่ดิสก์ในอุปกรณ์ของคุณใกล้จะเต็ม เพิ่มพื้นที่ว่างเพื่อให้ระบบดำเนินการได้อย่างต่อเนื่อง!"},
    {"tr", "Tamam", "Az depolama alanı!", "Cihazındaki depolama alanı dolmak üzere. İlerleme durumunu kaybetmemek için yer aç."},
    {"zh-cn", "好的", "存储空间不足！", "您设备的存储空间即将耗尽。清理一些存储空间以免进度丢失吧！"},
    {"zh-hk", "確定", "磁碟空間不足！", "你的裝置快沒有磁碟空間了。空出儲存空間以避免丟失進度！"},
};
// clang-format on

const Warning& WarningFor(std::string_view culture) {
    // "pt-BR" becomes "pt-br" and finds its row. The whole name has to match; there is no search
    // by language alone.
    const std::string key = AsciiLower(culture);
    const auto* found = std::ranges::find(Warnings, key, &Warning::culture);
    // A culture without a row gets the English texts. The row "en" must stay in the table, or this
    // call would repeat itself without end.
    return found != std::end(Warnings) ? *found : WarningFor("en");
}

}  // namespace

AppStorageSpace& AppCore::StorageSpace() { return Service<AppStorageSpace>(); }

// The platform answers in mebibytes, while InUnits and GetFormattedBytes expect bytes.
int64_t AppStorageSpace::GetAvailableSpaceInBytes() const { return Platform::Current().FreeSpaceMiB() * MbInBytes; }

AppStorageSpace::Amount AppStorageSpace::InUnits(int64_t bytes) {
    size_t unit = 0;
    double value = 0.0;
    // The value is taken before the whole-number division, so the fraction comes from the last
    // step alone. For 1536 bytes the value is 1.5, the count drops to 1 and the loop ends at KB.
    // The check on the unit stops at TB, so 2048 TB stays 2048 TB.
    for (; bytes >= 1024 && unit + 1 < Suffixes.size(); bytes /= 1024, ++unit)
        value = static_cast<double>(bytes) / 1024;
    return {value, Suffixes[unit]};
}

// Keeps two decimals: 1536 gives "1.50 KB".
std::string AppStorageSpace::GetFormattedBytes(int64_t bytes) {
    const Amount amount = InUnits(bytes);
    return fmt::format("{:.2f} {}", amount.value, amount.unit);
}

std::string AppStorageSpace::GetWarningHeader(std::string_view culture) const { return WarningFor(culture).header; }
std::string AppStorageSpace::GetWarningBody(std::string_view culture) const { return WarningFor(culture).body; }
std::string AppStorageSpace::GetConfirmLabel(std::string_view culture) const {
    return WarningFor(culture).confirmLabel;
}

}  // namespace Quarn::Corvane
