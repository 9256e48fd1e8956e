/*
 * Answers questions about the device, letting configured values win over what the platform
 * reports. Refresh rate falls back to SDL's display mode, language to the first preferred locale
 * looked up in a fixed table, and reachability to the system's interface list. A static object
 * registers the module, and its constructor publishes the instance for Get. OpenURL checks the
 * scheme and records the address before it involves the platform.
 */
#include "platform/device/DeviceInfo.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/DisplayWindow.h"

namespace hr {
namespace {
DeviceInfo* g_device = nullptr;

struct RegisterDevice {
  RegisterDevice() {
    Engine::RegisterModule([](Engine& e) -> std::unique_ptr<EngineModule> { return std::make_unique<DeviceInfo>(e); });
  }
} registerDevice;

constexpr std::array<std::pair<const char*, const char*>, 12> kLanguages{{
    {"en", "English"}, {"ru", "Russian"}, {"es", "Spanish"}, {"it", "Italian"}, {"de", "German"}, {"nl", "Dutch"},
    {"pl", "Polish"}, {"pt", "Portuguese"}, {"tr", "Turkish"}, {"uk", "Ukrainian"}, {"fr", "French"}, {"cs", "Czech"},
}};

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && EqualNoCase(s.substr(0, prefix.size()), prefix);
}
}  // namespace

// The network setting is copied, so SetNetworkOverride changes this instance and leaves the
// configuration alone.
DeviceInfo::DeviceInfo(Engine& engine) : engine_(engine), network_(engine.config().network) { g_device = this; }

DeviceInfo::~DeviceInfo() {
  if (g_device == this) g_device = nullptr;
}

DeviceInfo& DeviceInfo::Get() {
  // The result is dropped: the call matters because building the engine runs the constructor that
  // sets g_device.
  if (!g_device) Engine::Get();
  return *g_device;
}

RefreshRate DeviceInfo::refreshRate() const {
  const EngineConfig& c = engine_.config();
  // A denominator of zero or less counts as 1: 60000 over 1001 passes through unchanged, while 75
  // over 0 becomes 75/1.
  if (c.refreshNum > 0) return {c.refreshNum, c.refreshDen > 0 ? c.refreshDen : 1};
  if (c.headless || !SDL_WasInit(SDL_INIT_VIDEO)) return {60, 1};
  SDL_DisplayMode mode;
  int display = 0;
  // A negative index means no window; max turns it into display 0, the same one used when no
  // module is found.
  if (const DisplayWindow* win = engine_.FindModule<DisplayWindow>()) display = std::max(0, win->displayIndex());
  if (SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return {mode.refresh_rate, 1};
  return {60, 1};
}

std::string DeviceInfo::LanguageForCode(std::string_view code) {
  // "pt_BR" is cut to "pt". Without a separator the search returns npos, and substr keeps the
  // whole code.
  std::string_view lang = code.substr(0, code.find_first_of("_-."));
  for (auto& [c, name] : kLanguages)
    if (EqualNoCase(lang, c)) return name;
  return "Unknown";
}

std::string DeviceInfo::NormalizeLanguage(std::string_view name) {
  for (auto& [c, n] : kLanguages)
    if (EqualNoCase(name, n)) return n;
  return "Unknown";
}

std::string DeviceInfo::language() const {
  const std::string& o = engine_.config().language;
  if (!o.empty()) return NormalizeLanguage(o);
  std::string result = "Unknown";
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    // SDL ends the array with an entry whose language is null, so an empty list leaves "Unknown".
    if (locales[0].language) result = LanguageForCode(locales[0].language);
    SDL_free(locales);
  }
  return result;
}

bool DeviceInfo::networkReachable() const {
  if (network_ >= 0) return network_ == 1;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  for (ifaddrs* i = list; i && !up; i = i->ifa_next) {
    // An entry can come without an address, so the pointer is tested before the family is read.
    if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK)) continue;
    int family = i->ifa_addr->sa_family;
    up = (i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING) && (family == AF_INET || family == AF_INET6);
  }
  freeifaddrs(list);
  return up;
}

bool DeviceInfo::OpenURL(const std::string& address) {
  // Only web and store pages: an address from settings must not start another program.
  if (!StartsWithNoCase(address, "https://") && !StartsWithNoCase(address, "http://") &&
      !StartsWithNoCase(address, "market://")) {
    Log::Error("OpenURL: refused \"" + address + "\" (only http, https and market addresses)");
    return false;
  }
  // Recorded before the platform call, so headless and scripted runs see the address too, and one
  // that SDL then fails to open still counts.
  lastOpened_ = address;
  ++openedCount_;
  if (engine_.config().headless || engine_.config().scripted) return true;
#ifdef __EMSCRIPTEN__
  // HR_OpenURL (web/page.js) opens a new tab once the touch that asked for it is released.
  EM_ASM({ HR_OpenURL(UTF8ToString($0)); }, address.c_str());
#else
  if (SDL_OpenURL(address.c_str()) != 0) {
    Log::Error(std::string("OpenURL: ") + SDL_GetError());
    return false;
  }
#endif
  return true;
}

}  // namespace hr
