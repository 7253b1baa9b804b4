<!DOCTYPE html>
<html lang="ja">
<head>
<meta charset="utf-8">
<title>おすすめアプリ</title>
<style>
body { margin: 0; background: #f7ecd0; color: #3a2a18; font-size: 24px; }
.box { border: 4px solid #8a5a24; background: #fffaf0; margin: 8px; padding: 10px; text-align: center; height: 456px; }
h1 { font-size: 34px; margin: 14px 0 12px 0; color: #8a3a10; }
img { width: 170px; height: 170px; }
p { margin: 8px 0; }
.go { display: block; background: #c0501c; color: #ffffff; text-decoration: none; font-weight: bold; padding: 12px; margin: 14px 40px 10px 40px; }
.small { font-size: 18px; color: #6a5a48; }
/* The same advert comes in four sizes, 600 x 500 down to 390 x 325; it never scrolls. */
@media (max-height: 460px) {
  .box { height: 406px; }
  h1 { font-size: 32px; margin: 8px 0 10px 0; }
  img { width: 140px; height: 140px; }
}
@media (max-height: 410px) {
  body { font-size: 22px; }
  .box { height: 356px; }
  h1 { font-size: 30px; margin: 4px 0 8px 0; }
  img { width: 110px; height: 110px; }
  p { margin: 6px 0; }
  .go { padding: 10px; margin: 10px 30px 6px 30px; }
  .small { font-size: 16px; }
}
@media (max-height: 340px) {
  body { font-size: 18px; }
  .box { border-width: 3px; margin: 6px; padding: 6px; height: 295px; }
  h1 { font-size: 25px; margin: 2px 0 6px 0; }
  img { width: 84px; height: 84px; }
  p { margin: 4px 0; }
  .go { padding: 7px; margin: 6px 24px 4px 24px; }
  .small { font-size: 15px; }
}
</style>
</head>
<body>
<div class="box">
<h1>骨董鑑定の腕くらべ</h1>
<img src="/images/coin.png" alt="">
<p>目利きを競う新作、配信中！</p>
<a class="go" href="https://apps.zarmenia.example/app/201">今すぐ遊ぶ</a>
<p class="small"><a href="https://ad-network.example/inplace/201">くわしく見る</a></p>
</div>
</body>
</html>
