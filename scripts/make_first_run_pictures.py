# Draws the first-run pictures (proxy_robot.png, notifications_screen.png): simple anti-aliased shapes.
# Usage: python3 scripts/make_first_run_pictures.py ROBOT.png BELL.png
import math, struct, zlib, sys

def png(path, w, h, px):
    raw = b''.join(b'\x00' + bytes(px[y*w*4:(y+1)*w*4]) for y in range(h))
    def chunk(t, d): return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    open(path, 'wb').write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0))
                           + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))

def hexc(s, a=255): return (int(s[1:3],16), int(s[3:5],16), int(s[5:7],16), a)

# signed distances
def rrect(cx, cy, hw, hh, r):
    def d(x, y):
        qx, qy = abs(x-cx)-hw+r, abs(y-cy)-hh+r
        return math.hypot(max(qx,0), max(qy,0)) + min(max(qx,qy),0) - r
    return d
def circle(cx, cy, r): return lambda x, y: math.hypot(x-cx, y-cy) - r
def seg(ax, ay, bx, by, r):
    def d(x, y):
        px, py, vx, vy = x-ax, y-ay, bx-ax, by-ay
        t = max(0, min(1, (px*vx+py*vy)/(vx*vx+vy*vy)))
        return math.hypot(px-vx*t, py-vy*t) - r
    return d
def ring_arc(cx, cy, r, width, a0, a1):
    def d(x, y):
        ang = math.degrees(math.atan2(y-cy, x-cx)) % 360
        inside = (a0 <= ang <= a1) if a0 <= a1 else (ang >= a0 or ang <= a1)
        if inside: return abs(math.hypot(x-cx, y-cy) - r) - width/2
        e = []
        for a in (a0, a1):
            ex, ey = cx + r*math.cos(math.radians(a)), cy + r*math.sin(math.radians(a))
            e.append(math.hypot(x-ex, y-ey) - width/2)
        return min(e)
    return d
def outline(d, width): return lambda x, y: abs(d(x, y)) - width/2
def union(*ds): return lambda x, y: min(f(x, y) for f in ds)
def inter(a, b): return lambda x, y: max(a(x, y), b(x, y))

def render(path, w, h, layers):
    px = bytearray(w*h*4)
    for y in range(h):
        for x in range(w):
            r = g = b = a = 0.0
            for d, col in layers:
                cov = max(0.0, min(1.0, 0.5 - d(x+0.5, y+0.5)))
                if cov <= 0: continue
                ca = col[3]/255*cov
                r = col[0]*ca + r*(1-ca); g = col[1]*ca + g*(1-ca); b = col[2]*ca + b*(1-ca); a = ca + a*(1-ca)
            i = (y*w+x)*4
            if a > 0:
                px[i:i+4] = bytes((int(min(255, r/a)), int(min(255, g/a)), int(min(255, b/a)), int(a*255)))
    png(path, w, h, px)

Y, BODY, DARK, GREY, RED = hexc('#fac637'), hexc('#2a2f3a'), hexc('#1b1f27'), hexc('#4a5160'), hexc('#e5484d')
S = 2  # drawn at twice the logical size

def robot(path):
    W, H = 360*S, 260*S
    k = lambda v: v*S
    head = rrect(k(180), k(130), k(70), k(60), k(24))
    layers = [
        (ring_arc(k(180), k(135), k(135), k(3), 200, 250), GREY),
        (ring_arc(k(180), k(135), k(135), k(3), 290, 340), GREY),
        (circle(k(52), k(200), k(7)), GREY), (circle(k(308), k(200), k(7)), GREY), (circle(k(180), k(245), k(6)), GREY),
        (seg(k(180), k(70), k(180), k(40), k(2.5)), Y), (circle(k(180), k(34), k(9)), Y),
        (rrect(k(99), k(130), k(11), k(20), k(8)), BODY), (outline(rrect(k(99), k(130), k(11), k(20), k(8)), k(4)), Y),
        (rrect(k(261), k(130), k(11), k(20), k(8)), BODY), (outline(rrect(k(261), k(130), k(11), k(20), k(8)), k(4)), Y),
        (head, BODY), (outline(head, k(4)), Y),
        (rrect(k(180), k(121), k(52), k(29), k(14)), DARK),
        (circle(k(156), k(121), k(12)), Y), (circle(k(204), k(121), k(12)), Y),
        (rrect(k(180), k(168), k(20), k(4), k(4)), Y),
    ]
    render(path, W, H, layers)

def bell(path):
    W, H = 300*S, 240*S
    k = lambda v: v*S
    dome = union(inter(circle(k(150), k(100), k(42)), lambda x, y: y - k(100)),
                 rrect(k(150), k(126), k(42), k(34), k(0)),
                 rrect(k(150), k(168), k(56), k(8), k(6)))
    layers = [
        (ring_arc(k(150), k(110), k(72), k(5), 140, 220), GREY), (ring_arc(k(150), k(110), k(72), k(5), 320, 40), GREY),
        (ring_arc(k(150), k(110), k(98), k(5), 145, 215), GREY), (ring_arc(k(150), k(110), k(98), k(5), 325, 35), GREY),
        (circle(k(150), k(56), k(8)), Y),
        (dome, BODY), (outline(dome, k(5)), Y),
        (circle(k(150), k(192), k(12)), Y),
        (circle(k(194), k(70), k(24)), hexc('#0f1218')), (circle(k(194), k(70), k(20)), RED),
    ]
    render(path, W, H, layers)

robot(sys.argv[1])
bell(sys.argv[2])
