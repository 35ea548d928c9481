// Registers the framework's components for template and scene files.
#pragma once

void RegisterFrameworkComponents();
