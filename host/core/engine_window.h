#pragma once

#include <memory>
#include <span>
#include <utility>

#include "host/core/engine_project.h"
#include "host/core/engine_view_controller.h"
#include "host/core/plugin_registration.h"
#include "host/core/window_core.h"

// The program's main window: a window (`Base`, a `WindowCore`) whose only
// content is the UI engine's view. When the window exists it starts the engine,
// registers the plugins in table order, embeds the view and shows itself once
// the engine drew its first frame; it offers every message to the engine first
// and ends the engine when the window is destroyed.
template <typename Base>
class EngineWindow : public Base {
public:
    template <typename... BaseArguments>
    EngineWindow(EngineProject project, EngineViewControllerFactory &engines, std::span<const PluginEntry> plugins,
                 BaseArguments &&...baseArguments)
        : Base(std::forward<BaseArguments>(baseArguments)...),
          m_project(std::move(project)),
          m_engines(engines),
          m_plugins(plugins) {}

    ~EngineWindow() override { m_controller.reset(); }

    EngineViewController *viewController() const { return m_controller.get(); }

protected:
    bool AfterCreate() override {
        if (!Base::AfterCreate()) return false;
        const HostRect frame = this->ClientRect();
        // A new controller replaces (and deletes) an earlier one.
        m_controller = m_engines.create(frame.width(), frame.height(), m_project);
        if (!m_controller || !m_controller->engine() || !m_controller->viewWindow()) return false;
        RegisterPlugins(*m_controller->engine(), m_plugins);
        this->EmbedChild(m_controller->viewWindow());
        // Hidden until there is something to see.
        m_controller->setNextFrameCallback([this] { this->ShowNormal(); });
        m_controller->forceRedraw();
        return true;
    }

    LResult HandleMessage(WindowHandle window, unsigned message, WParam wParam, LParam lParam) override {
        if (m_controller) {
            if (const auto handled = m_controller->handleTopLevelWindowMessage(window, message, wParam, lParam))
                return *handled;
        }
        if (message == window_message::kFontChange && m_controller) m_controller->reloadSystemFonts();
        return Base::HandleMessage(window, message, wParam, lParam);
    }

    void BeforeDestroy() override {
        // Shuts the engine and its plugins down.
        m_controller.reset();
        Base::BeforeDestroy();
    }

private:
    EngineProject m_project;
    EngineViewControllerFactory &m_engines;
    std::span<const PluginEntry> m_plugins;
    std::unique_ptr<EngineViewController> m_controller;
};
