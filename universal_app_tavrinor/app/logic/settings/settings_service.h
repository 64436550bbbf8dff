#pragma once

// The account and settings operations of the settings area.
class SettingsService {};
