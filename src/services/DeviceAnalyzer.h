#pragma once

// Rates the device into a performance tier once and remembers it.
class DeviceAnalyzer {};
