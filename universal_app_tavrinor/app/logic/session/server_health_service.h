#pragma once

// Asks whether any backend base URL answers before a signed-in session resumes.
class ServerHealthService {};
