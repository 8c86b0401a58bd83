/* A small program that touches every library the web build links, in a real
 * browser: a picture through SDL_image (libpng), text through SDL_ttf
 * (FreeType), an MP3 through SDL_mixer, and a SQLite file in the browser's
 * IndexedDB that must outlive a reload. It prints one "smoke:" line for each
 * thing that worked; the browser test reads them. Built with threads, it
 * decodes the picture on a worker, which needs SharedArrayBuffer. */
#include <emscripten.h>
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <sqlite3.h>
#include <stdio.h>
#include <stdlib.h>
#ifdef __EMSCRIPTEN_PTHREADS__
#include <pthread.h>
#endif

static SDL_Renderer *renderer;
static SDL_Surface *picture_pixels;
static SDL_Texture *picture, *text;
static SDL_Rect picture_box, text_box;
static int frames;

EM_JS(void, report_failure, (const char *what, const char *why), {
  console.error('smoke: FAILED ' + UTF8ToString(what) + ': ' + UTF8ToString(why));
});

/* The store folder lives in IndexedDB; its contents are read in before the
 * program opens the file, and written out after every change. */
EM_JS(void, load_store, (void), {
  FS.mkdir('/store');
  FS.mount(IDBFS, {}, '/store');
  FS.syncfs(true, function (error) {
    if (error) console.error('smoke: FAILED store load: ' + error);
    else Module._count_run();
  });
});

EM_JS(void, save_store, (void), {
  FS.syncfs(false, function (error) {
    if (error) console.error('smoke: FAILED store save: ' + error);
    else console.log('smoke: store saved');
  });
});

static int exec_sql(sqlite3 *db, const char *sql) {
  char *message = NULL;
  if (sqlite3_exec(db, sql, NULL, NULL, &message) == SQLITE_OK) return 1;
  report_failure(sql, message ? message : "unknown error");
  sqlite3_free(message);
  return 0;
}

/* Adds a row for this start and prints how many starts the file has seen. */
EMSCRIPTEN_KEEPALIVE void count_run(void) {
  sqlite3 *db = NULL;
  sqlite3_stmt *count = NULL;
  if (sqlite3_open("/store/smoke.db", &db) != SQLITE_OK) {
    report_failure("sqlite3_open", sqlite3_errmsg(db));
  } else if (exec_sql(db, "CREATE TABLE IF NOT EXISTS runs (at INTEGER)") &&
             exec_sql(db, "INSERT INTO runs VALUES (strftime('%s', 'now'))") &&
             sqlite3_prepare_v2(db, "SELECT count(*) FROM runs", -1, &count, NULL) == SQLITE_OK &&
             sqlite3_step(count) == SQLITE_ROW) {
    printf("smoke: sqlite %s run %d\n", sqlite3_libversion(), sqlite3_column_int(count, 0));
  }
  sqlite3_finalize(count);
  sqlite3_close(db);
  save_store();
}

static void *decode_picture(void *path) {
  picture_pixels = IMG_Load(path);
  return NULL;
}

/* Decodes the picture, on a worker when the program has threads. */
static int load_picture(const char *path) {
#ifdef __EMSCRIPTEN_PTHREADS__
  pthread_t worker;
  if (pthread_create(&worker, NULL, decode_picture, (void *)path) != 0) {
    report_failure("pthread_create", "no worker");
    return 0;
  }
  pthread_join(worker, NULL);
  puts("smoke: picture decoded on a worker");
#else
  decode_picture((void *)path);
#endif
  if (!picture_pixels) {
    report_failure(path, IMG_GetError());
    return 0;
  }
  printf("smoke: png %dx%d\n", picture_pixels->w, picture_pixels->h);
  picture_box = (SDL_Rect){0, 0, picture_pixels->w, picture_pixels->h};
  picture = SDL_CreateTextureFromSurface(renderer, picture_pixels);
  return picture != NULL;
}

static int load_text(const char *path) {
  TTF_Font *font = TTF_OpenFont(path, 40);
  if (!font) {
    report_failure(path, TTF_GetError());
    return 0;
  }
  SDL_Color white = {255, 255, 255, 255};
  SDL_Surface *lines = TTF_RenderUTF8_Blended(font, "Gem Atelier", white);
  TTF_CloseFont(font);
  if (!lines) {
    report_failure("TTF_RenderUTF8_Blended", TTF_GetError());
    return 0;
  }
  text_box = (SDL_Rect){20, 560, lines->w, lines->h};
  printf("smoke: text %dx%d\n", lines->w, lines->h);
  text = SDL_CreateTextureFromSurface(renderer, lines);
  SDL_FreeSurface(lines);
  return text != NULL;
}

/* Decodes the whole MP3 once (as the effects are) and opens it as music. */
static int load_sound(const char *path) {
  if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    report_failure("audio", Mix_GetError());
    return 0;
  }
  Mix_Chunk *effect = Mix_LoadWAV(path);
  Mix_Music *music = Mix_LoadMUS(path);
  if (!effect || !music) {
    report_failure(path, Mix_GetError());
    return 0;
  }
  printf("smoke: mp3 %u bytes decoded, %.2f s\n", effect->alen, Mix_MusicDuration(music));
  Mix_FreeChunk(effect);
  return Mix_PlayMusic(music, 0) == 0;
}

/* The picture's colour where it is opaque, against what the renderer drew
 * there: the picture is drawn unscaled at the window's origin. */
static void check_drawn_pixel(void) {
  SDL_Surface *rgba = SDL_ConvertSurfaceFormat(picture_pixels, SDL_PIXELFORMAT_ABGR8888, 0);
  const Uint8 *source = rgba->pixels;
  int x = rgba->w / 2, y = rgba->h / 2;
  for (int i = 0; i < rgba->w * rgba->h && source[(y * rgba->w + x) * 4 + 3] != 255; i++) {
    x = i % rgba->w;
    y = i / rgba->w;
  }
  const Uint8 *want = source + (y * rgba->w + x) * 4;
  Uint8 got[4];
  SDL_Rect spot = {x, y, 1, 1};
  SDL_RenderReadPixels(renderer, &spot, SDL_PIXELFORMAT_ABGR8888, got, 4);
  if (want[3] == 255 && abs(got[0] - want[0]) <= 2 && abs(got[1] - want[1]) <= 2 && abs(got[2] - want[2]) <= 2)
    printf("smoke: drawn pixel at %d,%d matches\n", x, y);
  else
    report_failure("drawn pixel", "differs from the picture");
  SDL_FreeSurface(rgba);
}

static void frame(void) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
  }
  SDL_SetRenderDrawColor(renderer, 40, 30, 60, 255);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, picture, NULL, &picture_box);
  SDL_RenderCopy(renderer, text, NULL, &text_box);
  if (++frames == 1) check_drawn_pixel();
  SDL_RenderPresent(renderer);
  if (frames == 2) puts("smoke: frames drawn");
}

int main(int argc, char **argv) {
  if (argc != 4) {
    report_failure("arguments", "expected PICTURE FONT SOUND");
    return 1;
  }
  load_store();
  SDL_Window *window = NULL;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0 || TTF_Init() != 0 ||
      SDL_CreateWindowAndRenderer(360, 640, 0, &window, &renderer) != 0) {
    report_failure("SDL", SDL_GetError());
    return 1;
  }
  SDL_RendererInfo info;
  SDL_GetRendererInfo(renderer, &info);
  printf("smoke: renderer %s\n", info.name);
  if (!load_picture(argv[1]) || !load_text(argv[2]) || !load_sound(argv[3])) return 1;
  emscripten_set_main_loop(frame, 0, 1);
  return 0;
}
