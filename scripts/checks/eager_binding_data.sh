#!/usr/bin/env bash
# Fails when a class declares a bindable property without making its binding
# data when the object is built (TAVRINOR_EAGER_BINDING_DATA right after the
# Q_OBJECT_BINDABLE_PROPERTY; TAVRINOR_OBSERVABLE does it itself). Qt 6.4
# leaves observers on freed memory when an object's binding table grows after
# they are linked; see universal_app_tavrinor/app/logic/common/observable.h.
set -euo pipefail
cd "$(dirname "$0")/../.."
python3 - <<'PY'
import pathlib, re, sys
declared = re.compile(r'^\s*Q_OBJECT_BINDABLE_PROPERTY(?:_WITH_ARGS)?\(\s*\w+\s*,\s*[^,]+,\s*(\w+)', re.M)
missing = []
for root in ('universal_app_tavrinor', 'domain', 'data', 'shared', 'feature_billing', 'singbox_bridge', 'tests'):
    for path in pathlib.Path(root).rglob('*.h'):
        if path.name == 'observable.h':
            continue
        text = path.read_text(encoding='utf-8', errors='replace')
        for m in declared.finditer(text):
            if f'TAVRINOR_EAGER_BINDING_DATA({m.group(1)})' not in text:
                missing.append(f'{path}: {m.group(1)}')
if missing:
    print('eager_binding_data: bindable properties without TAVRINOR_EAGER_BINDING_DATA:', *missing, sep='\n  ')
    sys.exit(1)
print('eager_binding_data: every bindable property makes its binding data when its object is built')
PY
