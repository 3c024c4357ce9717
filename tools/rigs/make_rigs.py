# Writes the character rigs data/Rigs/*.json; run by hand after changing a rig: python3 tools/rigs/make_rigs.py
import json, math, os
PPU = 20.0
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'data', 'Rigs')
os.makedirs(OUT, exist_ok=True)
HEAD=(150,150); BODY=(96,104); ARM=(96,36); LEG=(48,86); BACK=(140,140); BOW=(70,180); QUIVER=(44,100)
def r(v): return round(v/PPU, 4)

def att(sprite, size, anchor, at=(0,0), rot=0.0, scale=1.0, mirror=False):
    w,h = size[0]*scale, size[1]*scale
    if mirror: anchor = (size[0]-anchor[0], anchor[1])
    ax, ay = anchor[0]*scale, anchor[1]*scale
    cx, cy = w/2-ax, -(h/2-ay)
    a = math.radians(rot)
    x = at[0] + cx*math.cos(a) - cy*math.sin(a)
    y = at[1] + cx*math.sin(a) + cy*math.cos(a)
    return {"sprite": sprite, "x": r(x), "y": r(y), "rotation": rot, "width": r(math.ceil(w)), "height": r(math.ceil(h))}

def build(name, folder, kind, scale=1.0, mirror=False, back=True, extra=None):
    s = scale; m = -1 if mirror else 1
    def P(x, y): return (m*x*s, y*s)
    bones = []
    def bone(n, parent, x, y, length=0, rot=0):
        b = {"name": n, "x": r(x), "y": r(y)}
        if parent: b["parent"] = parent
        if length: b["length"] = r(length)
        if rot: b["rotation"] = rot
        bones.append(b)
    walker = kind in ('shield','boom','boss')
    bone("root", None, 0, 0)
    bone("pelvis", "root", *P(0, 82), 20)
    bone("legBack", "pelvis", *P(-8, 0), 70*s, -90)
    bone("legFront", "pelvis", *P(10, 0), 70*s, -90)
    bone("torso", "pelvis", *P(0, 4), 78*s, 0)
    bone("neck", "torso", *P(6, 74), 40*s)
    bone("bow", "torso", *P(7, 64), 64*s, 180 if mirror else 0)
    # child 0 of the bow: the aim marker the game moves `target` to
    bone("aimTarget", "bow", 130*s, 0)
    bone("arrowSpawn", "bow", 74*s, 0)
    armRot = -70 if walker else 0
    bone("armFront", "bow" if not walker else "torso", *( (3*s, 0) if not walker else P(10, 64)), 64*s, (armRot if not mirror else 180-armRot) if walker else 0)
    bone("armBack", "bow" if not walker else "torso", *( (-11*s, 0) if not walker else P(-4, 64)), 64*s, (armRot-15 if not mirror else 180-(armRot-15)) if walker else -8)
    bone("handFront", "armFront", 64*s, 0)
    bone("cape", "torso", *P(-8, 78))
    bone("quiver", "torso", *P(-22, 54))
    # aim reference points, top to bottom
    for i, y in enumerate([262, 172, 150, 4]): bone("point%d" % i, "root", *P(0, y*s))
    # hit areas: the centre of each box; sizes match the ragdoll parts of the same name
    bone("Head", "neck", *P(2, 42), 0)
    bone("Body", "torso", *P(0, 30), 0)

    slots = []
    def slot(n, b, sprite, a, color=None):
        e = {"name": n, "bone": b, "attachment": n, "attachments": {n: a}}
        if color: e["color"] = color
        slots.append(e)
    F = folder
    # bone-space placement: x along the bone; mirrored rigs flip local x only for unrotated bones
    def local(x, y): return (m*x*s, y*s)
    if back:
        slot("back", "cape", F+"\\Back", att(F+"\\Back", BACK, (74,12), local(0,0), scale=s, mirror=mirror))
    if kind in ('hero',):
        slot("quiver", "quiver", F+"\\Quiver", att(F+"\\Quiver", QUIVER, (22,40), (0,0), rot=-20*m, mirror=mirror))
    # arms run along their bone (+x), so the sprite lies on the bone for both facings
    armAtt = lambda part: att(F+"\\"+part, ARM, (16,18), (0,0), scale=s, mirror=False)
    def armSprite(part):
        a = armAtt(part)
        if mirror: a["height"] = a["height"]; a["rotation"] = 0; a["y"] = -a["y"]
        return a
    slot("armBack", "armBack", None, armSprite("ArmBack"))
    # legs hang down their bone (rotated -90): sprite rotated +90 in bone space
    def legAtt(part):
        w,h = LEG[0]*s, LEG[1]*s
        ax, ay = (LEG[0]-24 if mirror else 24)*s, 10*s
        cx, cy = w/2-ax, -(h/2-ay)   # in sprite space, y up
        # bone space: bone x points down (world -y); world = rot(-90) * bone  => bone = rot(90) * world
        bx, by = -cy, cx
        return {"sprite": F+"\\"+part, "x": r(bx), "y": r(by), "rotation": 90, "width": r(math.ceil(w)), "height": r(math.ceil(h))}
    slot("legBack", "legBack", None, legAtt("LegBack"))
    slot("torso", "torso", None, att(F+"\\Body", BODY, (48,92), (0,0), scale=s, mirror=mirror))
    slot("legFront", "legFront", None, legAtt("LegFront"))
    slot("head", "neck", None, att(F+"\\Head", HEAD, (75,132), (0,0), scale=s, mirror=mirror))
    bowFolder = F
    if kind in ('hero', 'arrow'):
        slot("bow", "bow", None, att(F+"\\Bow", BOW, (47,90), (67*s,0), scale=1.0))
        if mirror: slots[-1]["attachments"]["bow"]["y"] = -slots[-1]["attachments"]["bow"]["y"]
    if extra: extra(slot, s, m, F)
    slot("armFront", "armFront", None, armSprite("ArmFront"))
    if kind != 'hero':
        ice = {"sprite": F+"\\IceBody", "x": 0, "y": r(-2*s), "rotation": 0, "width": r(math.ceil(120*s)), "height": r(math.ceil(190*s))}
        slot("ice_body", "torso", None, ice, "ffffff00")
        slot("ice_head", "neck", None, {"sprite": F+"\\IceHead", "x": r(m*4*s), "y": r(44*s), "rotation": 0, "width": r(math.ceil(130*s)), "height": r(math.ceil(130*s))}, "ffffff00")
    ragdoll = [
        {"name": "bone", "bone": "pelvis", "x": 0, "y": 0, "width": r(60*s), "height": r(24*s), "mass": 2},
        {"name": "body", "bone": "torso", "x": 0, "y": r(30*s), "width": r(64*s), "height": r(70*s), "mass": 3, "lowerAngle": -30, "upperAngle": 30},
        {"name": "head", "bone": "neck", "x": r(m*2*s), "y": r(42*s), "radius": r(44*s), "mass": 1.5, "lowerAngle": -45, "upperAngle": 45},
        {"name": "legFront", "bone": "legFront", "x": r(35*s), "y": 0, "width": r(70*s), "height": r(26*s), "mass": 1, "lowerAngle": -60, "upperAngle": 60},
        {"name": "legBack", "bone": "legBack", "x": r(35*s), "y": 0, "width": r(70*s), "height": r(26*s), "mass": 1, "lowerAngle": -60, "upperAngle": 60},
    ]
    return {"name": name, "bones": bones, "slots": slots, "ragdoll": ragdoll}

def rot(*keys, curve=None):
    out = []
    for t, a in keys:
        k = {"time": t, "angle": a}
        if curve: k["curve"] = curve
        out.append(k)
    return out
def mov(*keys, s=1.0, m=1, curve=None):
    out = []
    for t, x, y in keys:
        k = {"time": t, "x": r(m*x*s), "y": r(y*s)}
        if curve: k["curve"] = curve
        out.append(k)
    return out

def archerClips(s=1.0, m=1, nocked=False):
    # angles are mirrored for left-facing rigs so a pose reads the same
    a = lambda v: v*m
    c = {
      "idle": {"duration": 1.2, "bones": {
          "torso": {"translate": mov((0,0,0),(0.6,0,-2),(1.2,0,0), s=s, curve="easeInOutQuad")},
          "neck": {"rotate": rot((0,0),(0.6,a(2)),(1.2,0))},
          "armBack": {"rotate": rot((0,0),(0.6,a(3)),(1.2,0))}}},
      "jump": {"duration": 0.6, "bones": {
          "legFront": {"rotate": rot((0,a(35)),(0.3,a(45)),(0.6,a(35)))},
          "legBack": {"rotate": rot((0,a(-25)),(0.3,a(-15)),(0.6,a(-25)))},
          "torso": {"rotate": rot((0,a(-6)),(0.6,a(-6)))},
          "cape": {"rotate": rot((0,a(-10)),(0.3,a(-20)),(0.6,a(-10)))}}},
      "end_jump": {"duration": 0.4, "bones": {
          "pelvis": {"translate": mov((0,0,0),(0.1,0,-10),(0.4,0,0), s=s, curve="easeOutQuad")},
          "legFront": {"rotate": rot((0,a(35)),(0.15,a(10)),(0.4,0))},
          "legBack": {"rotate": rot((0,a(-25)),(0.15,a(-8)),(0.4,0))},
          "torso": {"rotate": rot((0,a(-6)),(0.4,0))}}},
      "attack": {"duration": 0.5, "bones": {
          "armBack": {"translate": mov((0,0,0),(0.5,-26,0), s=s, curve="easeOutQuad")},
          "neck": {"rotate": rot((0,0),(0.5,a(-3)))}}},
      "attack_idle": {"duration": 0.6, "bones": {
          "armBack": {"translate": mov((0,-26,0),(0.3,-27,1),(0.6,-26,0), s=s)},
          "neck": {"rotate": rot((0,a(-3)),(0.6,a(-3)))}}},
      "end_attack": {"duration": 0.35, "bones": {
          "armBack": {"translate": mov((0,-26,0),(0.08,6,0),(0.35,0,0), s=s, curve="easeOutBack")},
          "bow": {"rotate": rot((0,0),(0.08,a(6)),(0.35,0))},
          "torso": {"translate": mov((0,0,0),(0.08,-3,0),(0.35,0,0), s=s)}}},
      "die": {"duration": 1.0, "bones": {
          "pelvis": {"rotate": rot((0,0),(0.6,a(80)),(1.0,a(90)), curve="easeInQuad"),
                     "translate": mov((0,0,0),(0.6,-20,-50),(1.0,-24,-62), s=s, m=m)},
          "neck": {"rotate": rot((0,0),(1.0,a(20)))},
          "legFront": {"rotate": rot((0,0),(1.0,a(-20)))}},
          "events": [{"time": 0.6, "name": "fall"}]},
    }
    if nocked:
        for n in ("attack", "attack_idle"):
            c[n].setdefault("slots", {})["nockedArrow"] = {"attachment": [{"time": 0, "name": "nockedArrow"}]}
        for n in ("end_attack", "die", "idle"):
            c[n].setdefault("slots", {})["nockedArrow"] = {"attachment": [{"time": 0, "name": None}]}
    return c

def walkerClips(s, m, weaponBone, strike):
    a = lambda v: v*m
    move = {"duration": 0.8, "bones": {
        "legFront": {"rotate": rot((0,a(25)),(0.4,a(-25)),(0.8,a(25)), curve="easeInOutQuad")},
        "legBack": {"rotate": rot((0,a(-25)),(0.4,a(25)),(0.8,a(-25)), curve="easeInOutQuad")},
        "pelvis": {"translate": mov((0,0,0),(0.2,0,4),(0.4,0,0),(0.6,0,4),(0.8,0,0), s=s)},
        "armBack": {"rotate": rot((0,a(-10)),(0.4,a(10)),(0.8,a(-10)))}}}
    c = {"move": move,
         "attack": {"duration": 0.8, "bones": {
             weaponBone: {"rotate": rot((0,0),(0.4,a(strike[0])),(0.56,a(strike[1])),(0.8,0), curve="easeInQuad")},
             "torso": {"rotate": rot((0,0),(0.4,a(6)),(0.56,a(-8)),(0.8,0))}},
             "events": [{"time": 0.56, "name": "hit"}]},
         "die": {"duration": 1.0, "bones": {
             "pelvis": {"rotate": rot((0,0),(0.6,a(80)),(1.0,a(90)), curve="easeInQuad"),
                        "translate": mov((0,0,0),(0.6,-20,-50),(1.0,-24,-62), s=s, m=m)},
             "neck": {"rotate": rot((0,0),(1.0,a(25)))}}}}
    return c

heroes = range(1, 11)
for i in heroes:
    F = "Sprites\\Heroes\\Archer_%d" % i
    rig = build("Archer_%d" % i, F, 'hero', back=(i != 4))
    rig["clips"] = archerClips()
    json.dump(rig, open(f"{OUT}/Archer_{i}.json", "w"), indent=1)

E = "Sprites\\Enemies\\"
def nocked(slot, s, m, F):
    slot("nockedArrow", "bow", None, {"sprite": "Sprites\\Arrows\\Arrow_Enemy_Arrow", "x": r(50*s), "y": 0, "rotation": 180, "width": r(128), "height": r(28)})
    slots = None
rig = build("Enemy_Arrow", E+"Enemy_Arrow", 'arrow', mirror=True, extra=nocked)
for sl in rig["slots"]:
    if sl["name"] == "nockedArrow": sl.pop("attachment")
rig["clips"] = archerClips(m=-1, nocked=True)
json.dump(rig, open(f"{OUT}/Enemy_Arrow.json", "w"), indent=1)

def staff(slot, s, m, F):
    slot("weapon", "bow", None, {"sprite": F+"\\Staff", "x": r(60), "y": r(-40), "rotation": 180, "width": r(60), "height": r(200)})
    slot("bolt", "arrowSpawn", None, {"sprite": "Sprites\\Arrows\\Arrow_Enemy_Witch", "x": 0, "y": 0, "rotation": 0, "width": r(96), "height": r(36)})
rig = build("Enemy_Witch", E+"Enemy_Witch", 'witch', mirror=True, extra=staff)
for sl in rig["slots"]:
    if sl["name"] == "bolt": sl.pop("attachment")
clips = archerClips(m=-1)
clips["end_attack"]["slots"] = {"bolt": {"attachment": [{"time": 0, "name": "bolt"}, {"time": 0.2, "name": None}]}}
rig["clips"] = clips
json.dump(rig, open(f"{OUT}/Enemy_Witch.json", "w"), indent=1)

def shield(slot, s, m, F):
    slot("spear", "handFront", None, {"sprite": F+"\\Spear", "x": 0, "y": 0, "rotation": 70, "width": r(190), "height": r(26)})
    slot("shield", "torso", None, {"sprite": F+"\\Shield", "x": r(-40), "y": r(40), "rotation": 0, "width": r(120), "height": r(170)})
rig = build("Enemy_Shield", E+"Enemy_Shield", 'shield', mirror=True, back=False, extra=shield)
clips = walkerClips(1.0, -1, "armFront", (-30, 60))
clips["move_khongkhien"] = json.loads(json.dumps(clips["move"]))
clips["move_khongkhien"]["slots"] = {"shield": {"attachment": [{"time": 0, "name": None}]}}
for n in ("move", "attack"):
    clips[n].setdefault("slots", {})["shield"] = {"attachment": [{"time": 0, "name": "shield"}]}
rig["clips"] = clips
json.dump(rig, open(f"{OUT}/Enemy_Shield.json", "w"), indent=1)

def bomb(slot, s, m, F):
    slot("bomb", "handFront", None, {"sprite": F+"\\Bomb", "x": r(10), "y": r(-30), "rotation": 70, "width": r(110), "height": r(130)})
rig = build("Enemy_Boom", E+"Enemy_Boom", 'boom', scale=0.9, mirror=True, back=False, extra=bomb)
rig["clips"] = walkerClips(0.9, -1, "armFront", (-60, 40))
json.dump(rig, open(f"{OUT}/Enemy_Boom.json", "w"), indent=1)

def club(slot, s, m, F):
    slot("club", "handFront", None, {"sprite": F+"\\Club", "x": r(0), "y": r(-100), "rotation": 70, "width": r(110), "height": r(250)})
rig = build("Enemy_Boss", E+"Enemy_Boss", 'boss', scale=1.5, mirror=True, back=False, extra=club)
clips = walkerClips(1.5, -1, "armFront", (-80, 50))
clips["move"]["duration"] = 1.2
for b in clips["move"]["bones"].values():
    for ks in b.values():
        for k in ks: k["time"] = round(k["time"]*1.5, 3)
rig["clips"] = clips
json.dump(rig, open(f"{OUT}/Enemy_Boss.json", "w"), indent=1)
print("ok")
