#pragma once
#include <string>
#include <string_view>

#include "platform/core/EngineModule.h"

namespace hr {

class Engine;

// Display refresh rate as a fraction, hertz = num / den (59.94 Hz is 60000/1001).
struct RefreshRate {
  int num = 60, den = 1;
};

// Device services for the game: refresh rate, language, network reachability, opening a web
// address. Each can be fixed from the command line (EngineConfig), so headless runs and tests
// choose them; the target frame rate itself is Engine::SetTargetFrameRate.
class DeviceInfo : public EngineModule {
 public:
  explicit DeviceInfo(Engine& engine);
  ~DeviceInfo() override;
  // The engine's instance (built with the engine).
  static DeviceInfo& Get();

  // The override, else the display's current mode (SDL reports whole hertz), else 60/1.
  // Headless without an override: 60/1.
  RefreshRate refreshRate() const;
  // English name of the device language: "English", "Russian", "Spanish", "Italian", "German",
  // "Dutch", "Polish", "Portuguese", "Turkish", "Ukrainian", "French", "Czech", or "Unknown".
  std::string language() const;
  // The override, else whether a network interface other than loopback is up (no traffic sent).
  bool networkReachable() const;
  // Opens a web or store address in the platform's browser; headless only records it.
  // Addresses other than http, https and market ones are refused (false).
  bool OpenURL(const std::string& address);
  const std::string& lastOpenedURL() const { return lastOpened_; }
  // Addresses accepted by OpenURL since the engine was built.
  int openedURLCount() const { return openedCount_; }
  // Replaces the network override of the configuration: -1 platform, 0 off, 1 on.
  void SetNetworkOverride(int network) { network_ = network; }

  // Language name for a locale's language code ("pt" or "pt_BR" -> "Portuguese").
  static std::string LanguageForCode(std::string_view code);
  // The listed name matching `name` regardless of case, or "Unknown".
  static std::string NormalizeLanguage(std::string_view name);

 private:
  Engine& engine_;
  std::string lastOpened_;
  int openedCount_ = 0;
  int network_;
};

}  // namespace hr
