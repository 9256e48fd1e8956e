#!/usr/bin/env python3
# Writes the showcase pictures (assets/sprites/showcase_*.json): sky, hills, cloud and a flatbed
# truck. Canvas coordinates of the truck parts are derived from world positions (1 unit = 100
# picture units) so the parts meet where Showcase_World.json places them.
import json, math, os
OUT=os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'assets', 'sprites') + '/'
def dump(name, d):
    with open(OUT+name+'.json','w') as f:
        f.write('{\n')
        keys=[k for k in d if k!='layers']
        for k in keys: f.write(' "%s": %s,\n' % (k, json.dumps(d[k])))
        f.write(' "layers": [\n')
        f.write(',\n'.join('  '+json.dumps(l) for l in d['layers']))
        f.write('\n ]\n}\n')
R=lambda v: round(v,1)
def arc(cx,cy,r,a0,a1,n=16):
    return [[R(cx+r*math.cos(math.radians(a0+(a1-a0)*i/n))),R(cy+r*math.sin(math.radians(a0+(a1-a0)*i/n)))] for i in range(n+1)]
def lin(y0,y1,stops,x=0):
    return {"linear":{"from":[x,y0],"to":[x,y1],"stops":stops}}
OUTLINE="#24272c"
# --- sky and backdrop ---
dump('showcase_sky',{"size":[16,256],"pixelsPerUnit":16,"density":1,"layers":[
  {"type":"rect","rect":[0,0,16,256],"fill":lin(256,0,[[0,"#3f7fc4"],[0.55,"#86bde6"],[1,"#d9eef8"]])}]})
def hills(seed, base, amp, col_top, col_bot, f):
    pts=[[0,0]]
    for i in range(0,65):
        x=1024*i/64
        y=base+amp*(0.6*math.sin(2*math.pi*(x/1024*f[0])+seed)+0.4*math.sin(2*math.pi*(x/1024*f[1])+seed*2.3))
        pts.append([R(x),R(y)])
    pts.append([1024,0])
    return {"type":"polygon","points":pts,"fill":lin(base+amp,0,[[0,col_top],[1,col_bot]])}
dump('showcase_hills',{"size":[1024,256],"pixelsPerUnit":64,"pivot":[0.5,0],"tile":True,"density":1,"layers":[
  hills(0.7,150,60,"#a9c9a0","#8fb487",(2,5)),
  hills(2.1,95,45,"#7fae62","#5f9448",(3,7)),
  {"type":"scatter","shape":"ellipse","count":40,"seed":5,"area":[0,40,1024,50],"size":[8,14],"aspect":[1.2,1.8],"fills":["#4d8038","#568c3e"],"opacity":[0.8,1]}]})
dump('showcase_cloud',{"size":[240,110],"pixelsPerUnit":100,"layers":[
  {"type":"circle","center":[70,45],"radius":34,"fill":"#ffffff"},
  {"type":"circle","center":[125,62],"radius":44,"fill":"#ffffff"},
  {"type":"circle","center":[180,42],"radius":30,"fill":"#ffffff"},
  {"type":"rect","rect":[40,14,165,36],"radius":18,"fill":"#ffffff"},
  {"type":"rect","rect":[40,14,165,14],"radius":7,"fill":lin(28,14,[[0,"#ffffff00"],[1,"#dbe8f3"]])}]})
# --- wheel ---
tread=[]
for i in range(18):
    a=i*20
    c,s=math.cos(math.radians(a)),math.sin(math.radians(a))
    pts=[]
    for (rr,da) in [(45,-6),(51,-4),(51,4),(45,6)]:
        aa=math.radians(a+da); pts.append([R(52+rr*math.cos(aa)),R(52+rr*math.sin(aa))])
    tread.append({"type":"polygon","points":pts,"fill":"#1b1c1f"})
bolts=[{"type":"circle","center":[R(52+17*math.cos(math.radians(a))),R(52+17*math.sin(math.radians(a)))],"radius":2.8,"fill":"#6b737c"} for a in range(0,360,60)]
dump('showcase_wheel',{"size":[104,104],"pixelsPerUnit":100,"layers":tread+[
  {"type":"circle","center":[52,52],"radius":47,"fill":{"radial":{"center":[46,58],"radius":50,"stops":[[0,"#3d4046"],[0.8,"#26282c"],[1,"#18191c"]]}},"outline":OUTLINE,"outlineWidth":2},
  {"type":"circle","center":[52,52],"radius":31,"fill":"#202226"},
  {"type":"circle","center":[52,52],"radius":27,"fill":{"radial":{"center":[45,60],"radius":34,"stops":[[0,"#f3f5f7"],[0.6,"#c3c9d0"],[1,"#8a929b"]]}},"outline":"#5a6169","outlineWidth":1.5},
  {"type":"circle","center":[52,52],"radius":20,"fill":"#b3bac2","outline":"#8a929b","outlineWidth":1},
  ]+bolts+[
  {"type":"circle","center":[52,52],"radius":8,"fill":{"radial":{"center":[50,55],"radius":9,"stops":[[0,"#9aa2ab"],[1,"#5b626a"]]}}},
  {"type":"ellipse","center":[40,72],"radii":[14,6],"fill":"#ffffff","opacity":0.12}]})
# --- cab: canvas x = (world x - 1.30) * 100, y = (world y - 0.60) * 100 ---
WX=lambda x:(x-1.30)*100
WY=lambda y:(y-0.60)*100
fw=(WX(2.35),WY(0.52))  # front wheel centre
arch=arc(fw[0],fw[1],60,170,10,20)
arch=[p for p in arch if p[1]>=26] 
body=[[4,26]]+[[arch[0][0],26]]+arch+[[arch[-1][0],26],[232,26],[238,34],[240,70],[240,150],[234,215],[222,252],[210,258],[20,258],[6,248],[4,200]]
body=[[R(x),R(y)] for x,y in body]
cab_layers=[
  {"type":"polygon","points":body,"fill":lin(258,26,[[0,"#ea5a3d"],[0.5,"#d9472c"],[1,"#a93520"]]),"outline":OUTLINE,"outlineWidth":2.5},
  # sleeper window and door window
  {"type":"rect","rect":[18,160,88,78],"radius":10,"fill":lin(238,160,[[0,"#6aa8d2"],[1,"#2c5f86"]]),"outline":OUTLINE,"outlineWidth":2},
  {"type":"polygon","points":[[128,156],[214,156],[226,198],[214,240],[128,240]],"fill":lin(240,156,[[0,"#a6dbf5"],[0.5,"#5fa3d0"],[1,"#2f6690"]]),"outline":OUTLINE,"outlineWidth":2},
  {"type":"polygon","points":[[140,232],[170,232],[150,166],[138,166]],"fill":"#ffffff","opacity":0.28},
  {"type":"polygon","points":[[178,232],[190,232],[172,166],[162,166]],"fill":"#ffffff","opacity":0.18},
  # door seam and handle
  {"type":"polyline","points":[[120,58],[120,248],[216,248]],"width":1.6,"stroke":"#7d2616"},
  {"type":"polyline","points":[[120,58],[200,58]],"width":1.6,"stroke":"#7d2616"},
  {"type":"rect","rect":[130,138,26,7],"radius":3.5,"fill":"#e7eaee","outline":OUTLINE,"outlineWidth":1},
  # body highlight stripe and livery band
  {"type":"rect","rect":[6,118,232,16],"fill":"#f2e6d8","opacity":0.95},
  {"type":"rect","rect":[6,110,232,6],"fill":"#2f3a4a"},
  {"type":"polyline","points":[[24,252],[204,252]],"width":3,"stroke":"#ffffff","opacity":0.35},
  # steps
  {"type":"rect","rect":[126,32,48,8],"radius":2,"fill":"#3b3f45","outline":OUTLINE,"outlineWidth":1},
  # grille, bumper, headlight
  {"type":"rect","rect":[226,74,12,60],"radius":3,"fill":lin(134,74,[[0,"#5b6068"],[1,"#2c2f34"]])},
  {"type":"rect","rect":[170,14,78,26],"radius":6,"fill":lin(40,14,[[0,"#c9ced5"],[1,"#737a83"]]),"outline":OUTLINE,"outlineWidth":2},
  {"type":"ellipse","center":[246,52],"radii":[26,18],"fill":{"radial":{"center":[246,52],"radius":26,"stops":[[0,"#fff1b0"],[1,"#fff1b000"]]}}},
  {"type":"rect","rect":[224,44,16,18],"radius":4,"fill":{"radial":{"center":[234,55],"radius":12,"stops":[[0,"#ffffff"],[0.5,"#ffe38a"],[1,"#e0a92e"]]}},"outline":OUTLINE,"outlineWidth":1.5},
  {"type":"rect","rect":[230,30,8,8],"radius":2,"fill":"#ffa53a","outline":OUTLINE,"outlineWidth":1},
  # roof marker lights and sun visor
  {"type":"rect","rect":[60,258,150,6],"radius":3,"fill":"#2f3a4a"},
  {"type":"circle","center":[90,268],"radius":4,"fill":"#ffb23d","outline":OUTLINE,"outlineWidth":1},
  {"type":"circle","center":[135,268],"radius":4,"fill":"#ffb23d","outline":OUTLINE,"outlineWidth":1},
  {"type":"circle","center":[180,268],"radius":4,"fill":"#ffb23d","outline":OUTLINE,"outlineWidth":1},
  # mirror
  {"type":"polyline","points":[[226,206],[246,214],[246,190]],"width":3,"stroke":"#2c2f34"},
  {"type":"rect","rect":[242,172,10,34],"radius":3,"fill":"#3a3e44","outline":OUTLINE,"outlineWidth":1.2},
  # exhaust stack behind the cab
  {"type":"rect","rect":[-0.5,120,10,150],"radius":4,"fill":{"linear":{"from":[0,0],"to":[10,0],"stops":[[0,"#e4e8ec"],[1,"#858c94"]]}},"outline":OUTLINE,"outlineWidth":1.5},
]
dump('showcase_cab',{"size":[256,276],"pixelsPerUnit":100,"pivot":[0,0],"layers":cab_layers})
# --- chassis: canvas x = (world x + 3.6) * 100, y = (world y - 0.55) * 100 ---
CX=lambda x:(x+3.6)*100
CY=lambda y:(y-0.55)*100
def guard(xw):
    c=(CX(xw),CY(0.52)); a=arc(c[0],c[1],62,160,20,18); a=[p for p in a if p[1]>=0]
    return {"type":"polyline","points":a,"width":9,"stroke":"#2b2e33","outline":OUTLINE,"outlineWidth":1.5}
ch=[
  {"type":"rect","rect":[6,30,700,22],"radius":3,"fill":lin(52,30,[[0,"#4a4f57"],[1,"#24272c"]]),"outline":OUTLINE,"outlineWidth":2},
  {"type":"rect","rect":[CX(1.05),4,70,34],"radius":12,"fill":lin(38,4,[[0,"#eef1f4"],[1,"#9aa2ab"]]),"outline":OUTLINE,"outlineWidth":2},
  {"type":"polyline","points":[[CX(1.05)+18,6],[CX(1.05)+18,36]],"width":1.5,"stroke":"#7a828b"},
  {"type":"polyline","points":[[CX(1.05)+52,6],[CX(1.05)+52,36]],"width":1.5,"stroke":"#7a828b"},
  {"type":"rect","rect":[0,6,14,40],"radius":3,"fill":"#34383e","outline":OUTLINE,"outlineWidth":1.5},
  {"type":"rect","rect":[2,30,10,10],"radius":2,"fill":"#e0332a","outline":OUTLINE,"outlineWidth":1},
  {"type":"rect","rect":[2,18,10,8],"radius":2,"fill":"#ffa53a","outline":OUTLINE,"outlineWidth":1},
  guard(-1.6), guard(-2.65),
]
dump('showcase_chassis',{"size":[712,60],"pixelsPerUnit":100,"pivot":[0,0],"layers":ch})
# --- bed with cargo: canvas x = (world x + 3.55) * 100, y = (world y - 1.07) * 100 ---
planks=[{"type":"polyline","points":[[x,6],[x,26]],"width":1.2,"stroke":"#6b4b2a"} for x in range(40,470,40)]
def crate(x,y,w,h,c1,c2):
    return [{"type":"rect","rect":[x,y,w,h],"radius":3,"fill":lin(y+h,y,[[0,c1],[1,c2]]),"outline":OUTLINE,"outlineWidth":2},
            {"type":"rect","rect":[x+6,y+6,w-12,h-12],"radius":2,"fill":"#00000000","outline":"#8a6136","outlineWidth":2.5},
            {"type":"polyline","points":[[x+8,y+8],[x+w-8,y+h-8]],"width":3,"stroke":"#8a6136"}]
bed=[
  {"type":"rect","rect":[0,4,480,24],"radius":3,"fill":lin(28,4,[[0,"#c99a62"],[1,"#9c7240"]]),"outline":OUTLINE,"outlineWidth":2}]+planks+[
  {"type":"rect","rect":[0,0,480,7],"radius":2,"fill":"#3a3e44"},
  {"type":"rect","rect":[470,4,12,120],"radius":3,"fill":lin(124,4,[[0,"#5b6068"],[1,"#33373d"]]),"outline":OUTLINE,"outlineWidth":1.5},
  {"type":"polyline","points":[[472,40],[480,40]],"width":2,"stroke":"#808892"},
  {"type":"polyline","points":[[472,80],[480,80]],"width":2,"stroke":"#808892"},
]+crate(20,28,120,96,"#e2b47a","#b9864c")+crate(146,28,120,96,"#dcae73","#b1804a")+crate(272,28,96,72,"#e6bb83","#bd8b52")+crate(84,124,110,80,"#e9c08a","#c08e55")+[
  {"type":"rect","rect":[374,28,90,56],"radius":5,"fill":lin(84,28,[[0,"#5a8fc7"],[1,"#3b6a9d"]]),"outline":OUTLINE,"outlineWidth":2},
  {"type":"rect","rect":[380,64,78,8],"radius":3,"fill":"#ffffff","opacity":0.3},
]
dump('showcase_bed',{"size":[484,210],"pixelsPerUnit":100,"pivot":[0,0],"layers":bed})
